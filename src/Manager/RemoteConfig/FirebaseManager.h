#pragma once

#include "FirebaseManagerConfigLoadable.h"

#include "Platform/RemoteConfig/RemoteConfig.h"

#include <memory>

namespace lumivex {

// Copies the remote rating-prompt style into the local preferences at every start.
class FirebaseManager final : public FirebaseManagerConfigLoadable {
  public:
    static FirebaseManager& shared();

    void fetchConfig(std::function<void(bool)> completion) override;

    std::shared_ptr<RemoteConfig> remoteConfig;
};

} // namespace lumivex
