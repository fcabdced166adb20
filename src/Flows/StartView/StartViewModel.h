#pragma once

#include "StartViewModelDelegate.h"
#include "StartViewModelInput.h"

#include "Manager/RemoteConfig/FirebaseManagerConfigLoadable.h"

#include <memory>

namespace lumivex {

// Fetches the remote configuration once the start screen has loaded, then hands over.
class StartViewModel final : public StartViewModelInput, public std::enable_shared_from_this<StartViewModel> {
  public:
    explicit StartViewModel(std::weak_ptr<StartViewModelDelegate> delegate,
                            FirebaseManagerConfigLoadable& configLoader);

    void viewDidLoad() override;

    std::weak_ptr<StartViewModelDelegate> delegate;

  private:
    FirebaseManagerConfigLoadable* configLoader_;
};

} // namespace lumivex
