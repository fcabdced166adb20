#include "SettingsCoordinator.h"

#include "Flows/Settings/SettingsViewController.h"
#include "Flows/Settings/SettingsViewModel.h"

namespace lumivex {

void SettingsCoordinator::start() {
    auto viewModel = std::make_shared<SettingsViewModel>(std::make_shared<PassthroughSubject<QStringList>>(),
                                                         self<SettingsCoordinator>());
    settingsViewController = new SettingsViewController(viewModel);
    router->present(settingsViewController);
}

void SettingsCoordinator::closeSettings() {
    router->dismiss();
    // Last: the call may free this coordinator.
    if (auto finish = std::move(onFinish)) finish(this);
}

} // namespace lumivex
