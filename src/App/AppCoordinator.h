#pragma once

#include "AppTabBarController.h"
#include "BaseCoordinator.h"
#include "CoordinatorFactory.h"
#include "OnboardingCoordinatorOutput.h"

#include "Flows/StartView/StartViewModelDelegate.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"

#include <QPointer>
#include <memory>

namespace lumivex {

class AppServices;
class WatchPresenter;

// The root of the coordinator tree: start screen, then onboarding (first launch) or tabs.
class AppCoordinator final : public BaseCoordinator, public StartViewModelDelegate, public OnboardingCoordinatorOutput {
  public:
    AppCoordinator(ui::Window* window, ui::NavigationController* root, AppTabBarController* tabBarController,
                   CoordinatorFactory coordinatorFactory, AppServices& services);
    ~AppCoordinator() override;

    void start() override;
    ui::NavigationController* showOnboarding();
    AppTabBarController* showMainTabs();
    void finishOnboarding(OnboardingCoordinator* coordinator) override;
    void startViewModelDidFinish() override;
    // An alert over the tabs when the history cannot be kept (the disk was full at start).
    void sayIfHistoryCannotBeKept();

    QPointer<ui::Window> window;
    QPointer<ui::NavigationController> root;
    QPointer<AppTabBarController> tabBarController;
    CoordinatorFactory coordinatorFactory;
    AppServices& services;

    WatchPresenter* watchPresenter() const { return watchPresenter_.get(); }

    // The desktop's keys over the main tabs: Ctrl+1…5 choose a tab, F1 opens the questions
    // and answers, Ctrl+W closes the sheet on top (or the window when none is shown).
    void switchToTab(int index);
    void showHelp();
    void closeSheetOrWindow();

  private:
    void installShortcuts();

    // Holds root and tabBarController: they live as long as this coordinator.
    std::unique_ptr<QObject> holder_;
    std::unique_ptr<WatchPresenter> watchPresenter_;
};

} // namespace lumivex
