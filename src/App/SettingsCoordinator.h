#pragma once

#include "BaseCoordinator.h"
#include "Router.h"

#include "Flows/Settings/SettingsViewModelDelegate.h"

#include <QPointer>

#include <functional>

namespace lumivex {

class SettingsViewController;

// Settings, presented over the tab that opened them, with the opener's router.
class SettingsCoordinator final : public BaseCoordinator, public SettingsViewModelDelegate {
  public:
    explicit SettingsCoordinator(std::shared_ptr<Router> router) : router(std::move(router)) {}
    void start() override;
    void closeSettings() override;

    std::shared_ptr<Router> router;
    QPointer<SettingsViewController> settingsViewController;
    // Called once the settings are closed, so the opener can let go of this coordinator.
    std::function<void(SettingsCoordinator*)> onFinish;
};

} // namespace lumivex
