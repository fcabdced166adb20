#pragma once

#include "FirebaseManagerConfigLoadable.h"

#include "Platform/RemoteConfig/RemoteConfig.h"

#include <atomic>
#include <memory>

namespace lumivex {

class Preferences;
class ProductConfig;
class Scheduler;

// Copies the remote rating-prompt style into the local preferences at every start.
class FirebaseManager final : public FirebaseManagerConfigLoadable {
  public:
    // The composition root's instance.
    static FirebaseManager& shared();

    // The endpoint and time-out come from `productConfig`; the outcome is stored in
    // `preferences` on the main thread of `scheduler`.
    FirebaseManager(ProductConfig& productConfig, std::shared_ptr<Preferences> preferences,
                    std::shared_ptr<Scheduler> scheduler);

    void fetchConfig(std::function<void(Status)> completion) override;

    std::shared_ptr<RemoteConfig> remoteConfig;

  private:
    ProductConfig& productConfig_;
    std::shared_ptr<Preferences> preferences_;
    std::shared_ptr<Scheduler> scheduler_;
    // The missing endpoint is said once, not at every start screen.
    std::shared_ptr<std::atomic<bool>> noEndpointSaid_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace lumivex
