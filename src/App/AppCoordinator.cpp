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
#include "Platform/UI/TabBar.h"
#include "TabCoordinators.h"
#include "UI/Localization/L10n.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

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
    installShortcuts();
    window->makeKeyAndVisible();
}

void AppCoordinator::installShortcuts() {
    QWidget* host = window->widget();
    const auto add = [this, host](const QKeySequence& key, auto action) {
        auto* shortcut = new QShortcut(key, host);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, holder_.get(), action);
    };
    for (int i = 0; i < int(allMainTabs.size()); ++i)
        add(QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), [this, i] { switchToTab(i); });
    // F1, and whatever else the platform's theme calls Help; each key once, or Qt would
    // find two shortcuts for it and run neither.
    QList<QKeySequence> help = QKeySequence::keyBindings(QKeySequence::HelpContents);
    if (!help.contains(QKeySequence(Qt::Key_F1))) help << QKeySequence(Qt::Key_F1);
    for (const QKeySequence& key : help)
        add(key, [this] { showHelp(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeSheetOrWindow(); });
}

void AppCoordinator::switchToTab(int index) {
    // Only where the tab bar is what a person sees: not during onboarding, not under a sheet.
    if (!window || !tabBarController || window->rootViewController() != tabBarController) return;
    if (window->topLayer() != tabBarController->view() || tabBarController->isTabBarHidden()) return;
    if (QAbstractButton* item = tabBarController->tabBar()->button(index)) item->click();
}

void AppCoordinator::showHelp() {
    if (!window || !tabBarController || window->rootViewController() != tabBarController) return;
    if (window->topLayer() != tabBarController->view()) return; // a sheet is open already
    for (const auto& child : children)
        if (auto* scanner = dynamic_cast<ScannerCoordinator*>(child.get())) return scanner->showFAQ();
}

void AppCoordinator::closeSheetOrWindow() {
    if (!window) return;
    // A sheet closes through its own Done or Close control, so that whoever opened it hears
    // of it; the window closes when nothing is over it.
    QWidget* root = window->rootViewController() ? window->rootViewController()->view() : nullptr;
    if (window->topLayer() != root) {
        window->pressEscape();
        return;
    }
    window->widget()->close();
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
