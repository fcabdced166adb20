#pragma once

#include "BaseCoordinator.h"
#include "Router.h"

#include "Flows/FAQViewController/FAQViewModelDelegate.h"
#include "Flows/Settings/Distance/DistanceViewControllerDelegate.h"
#include "Flows/Settings/SettingsViewModelDelegate.h"

#include <QPointer>

#include <functional>

namespace lumivex {

class AppServices;
class SettingsViewController;
namespace ui {
class ViewController;
}

// Settings, presented over the tab that opened them, with the opener's router. Carries out
// the entries: the rating dialog or the store's review page, the FAQ, the support mail, the
// privacy and terms pages, the share sheet and the distance unit.
class SettingsCoordinator final : public BaseCoordinator,
                                  public SettingsViewModelDelegate,
                                  public DistanceViewControllerDelegate,
                                  public FAQViewModelDelegate {
  public:
    SettingsCoordinator(std::shared_ptr<Router> router, AppServices& services)
        : router(std::move(router)), services(services) {}
    void start() override;
    void perform(ContentOption option) override;
    void closeSettings() override;
    void distanceViewControllerWillDisappear() override;

    std::shared_ptr<Router> router;
    AppServices& services;
    QPointer<SettingsViewController> settingsViewController;
    // Called once the settings are closed, so the opener can let go of this coordinator.
    std::function<void(SettingsCoordinator*)> onFinish;

  private:
    void rate();
    void sendSupportMail();
    void openWebPage(const QString& path, const QString& localPageName);
    void share();
    // "Watch for trackers": its switch and the button that clears the sightings.
    ui::ViewController* watchSettings();
    // Shows a screen over the settings screen, or over what the settings screen shows.
    void presentOverSettings(ui::ViewController* screen, bool animated = true);
};

} // namespace lumivex
