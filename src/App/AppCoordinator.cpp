#include "AppCoordinator.h"

#include "WatchPresenter.h"

#include <utility>

#include "OnboardingCoordinator.h"

#include "AppServices.h"
#include "Flows/StartView/StartViewController.h"
#include "Flows/StartView/StartViewModel.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/RemoteConfig/FirebaseManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationBar.h"
#include "UI/Localization/L10n.h"

namespace lumivex {

AppCoordinator::AppCoordinator(ui::Window* window, ui::NavigationController* root,
                               AppTabBarController* tabBarController, CoordinatorFactory coordinatorFactory,
                               AppServices& services)
    : window(window), root(root), tabBarController(tabBarController), coordinatorFactory(coordinatorFactory),
      services(services), holder_(std::make_unique<QObject>()) {
    if (root && !root->parent()) root->setParent(holder_.get());
    if (tabBarController && !tabBarController->parent()) tabBarController->setParent(holder_.get());
}

AppCoordinator::~AppCoordinator() = default;

void AppCoordinator::start() {
    if (!window) return;
    window->overrideUserInterfaceStyleLight();
    // Every back button reads its name in the user's language.
    ui::NavigationBar::setBackAccessibleName(L10n::accessibilityBack());
    auto viewModel = std::make_shared<StartViewModel>(self<AppCoordinator>(), services.remoteConfig());
    window->setRootViewController(new StartViewController(viewModel));
    window->makeKeyAndVisible();
}

void AppCoordinator::startViewModelDidFinish() {
    if (!window) return;
    auto& defaults = services.preferences();
    const int launches = defaults.integer(PreferenceKeys::rateApp);
    if (launches <= 3) defaults.set(PreferenceKeys::rateApp, launches + 1);
    const bool onboarded = defaults.boolValue(PreferenceKeys::onboarding);
    ui::ViewController* next = onboarded ? static_cast<ui::ViewController*>(showMainTabs())
                                         : static_cast<ui::ViewController*>(showOnboarding());
    window->setRootViewController(next);
    if (onboarded) sayIfHistoryCannotBeKept();
}

void AppCoordinator::sayIfHistoryCannotBeKept() {
    CoreDataManager& store = services.store();
    const Status& status = store.historyStatus().value();
    if (status || !status.error().is(StoreReason::diskFull) || !tabBarController) return;
    auto* alert = new ui::AlertController(L10n::messagesHistoryNotKeptTitle(),
                                          L10n::messagesStoreDiskFull().arg(store.storePath()));
    alert->addAction({L10n::alertOk(), ui::AlertActionStyle::defaultStyle, {}});
    tabBarController->present(alert, false);
}

ui::NavigationController* AppCoordinator::showOnboarding() {
    auto router = std::make_shared<Router>(root);
    auto onboarding = std::make_shared<OnboardingCoordinator>(router, self<AppCoordinator>());
    addChild(onboarding);
    onboarding->start();
    return root;
}

void AppCoordinator::finishOnboarding(OnboardingCoordinator* coordinator) {
    removeChild(coordinator);
    services.preferences().set(PreferenceKeys::onboarding, true);
    auto* tabs = showMainTabs();
    if (window) window->setRootViewController(tabs);
    sayIfHistoryCannotBeKept();
}

AppTabBarController* AppCoordinator::showMainTabs() {
    QList<ui::ViewController*> navigationControllers;
    for (MainTab tab : allMainTabs) {
        auto* navigation = new ui::NavigationController();
        const QString image = imageName(tab);
        if (ResourceBundle::hasImage(image)) {
            const QIcon icon = ResourceBundle::icon(image);
            navigation->setTabBarItem({title(tab), icon, icon, true});
        }
        // The stack is owned by the tab bar controller below; the router only points at it.
        navigation->setParent(tabBarController);
        auto router = std::make_shared<Router>(navigation);
        addChild(coordinatorFactory.makeCoordinator(tab, router));
        navigationControllers.append(navigation);
    }
    tabBarController->setViewControllers(navigationControllers, true);
    for (const auto& child : std::vector(children))
        child->start();
    if (!watchPresenter_) {
        watchPresenter_ = std::make_unique<WatchPresenter>(tabBarController, services);
        watchPresenter_->start(std::exchange(services.trackerToShowAtStart, std::nullopt));
    }
    return tabBarController;
}

} // namespace lumivex
