#include "AppFixture.h"
#include "Support/Press.h"

#include "App/OnboardingCoordinator.h"
#include "App/SettingsCoordinator.h"
#include "App/TabCoordinators.h"
#include "Flows/Settings/SettingsViewController.h"

#include "Flows/Onboarding/OnboardingViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/StartView/StartViewController.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/TabBar.h"
#include "Support/SmallDisk.h"
#include "UI/Localization/L10n.h"
#include <QPushButton>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

using namespace lumivex;
using lumivex::testing::AppFixture;
using lumivex::testing::press;
using lumivex::testing::pressWithKey;

namespace {
void saveScreenshot(ui::Window* window, const QString& name) {
    const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOTS");
    if (!dir.isEmpty() && window) window->widget()->grab().save(QDir(dir).filePath(name + ".png"));
}
} // namespace

using LaunchTest = AppFixture;

TEST_F(LaunchTest, FirstLaunchWalksStartOnboardingAndTabs) {
    serveRemoteConfig("1");
    launch();
    ASSERT_NE(rootAs<StartViewController>(), nullptr);
    saveScreenshot(scene->window.get(), "start");
    ASSERT_TRUE(waitForStartToFinish());

    auto* nav = rootAs<ui::NavigationController>();
    ASSERT_NE(nav, nullptr);
    auto* onboarding = qobject_cast<OnboardingViewController*>(nav->topViewController());
    ASSERT_NE(onboarding, nullptr);
    ASSERT_EQ(appCoordinator()->children.size(), 1u);
    EXPECT_NE(dynamic_cast<OnboardingCoordinator*>(appCoordinator()->children[0].get()), nullptr);
    EXPECT_EQ(onboarding->continueButton()->text(), "Continue");
    saveScreenshot(scene->window.get(), "onboarding-1");

    // The pages cannot be swiped: only the button moves them.
    EXPECT_FALSE(onboarding->collectionView()->isUserScrollEnabled());
    ASSERT_TRUE(press(onboarding->continueButton()));
    EXPECT_EQ(onboarding->collectionView()->currentItem(), 1);
    ASSERT_TRUE(pressWithKey(onboarding->continueButton())); // the keyboard does as well
    EXPECT_EQ(onboarding->collectionView()->currentItem(), 2);
    saveScreenshot(scene->window.get(), "onboarding-3");
    ASSERT_TRUE(press(onboarding->continueButton()));

    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(preferences().boolValue("onboarding"));
    EXPECT_EQ(preferences().string("rate"), QStringLiteral("1"));
    ASSERT_EQ(appCoordinator()->children.size(), 5u);
    for (const auto& child : appCoordinator()->children)
        EXPECT_EQ(dynamic_cast<OnboardingCoordinator*>(child.get()), nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    QStringList titles;
    for (int i = 0; i < tabs->tabBar()->count(); ++i)
        titles << tabs->tabBar()->button(i)->text();
    EXPECT_EQ(titles, (QStringList{"Scan", "Camera", "History", "Guide", "Map"}));
    saveScreenshot(scene->window.get(), "tabs");
}

TEST_F(LaunchTest, LaterLaunchGoesStraightToTheFirstTab) {
    preferences().set("onboarding", true);
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    auto* scanNav = qobject_cast<ui::NavigationController*>(tabs->selectedViewController());
    ASSERT_NE(scanNav, nullptr);
    EXPECT_NE(qobject_cast<ScannerViewController*>(scanNav->topViewController()), nullptr);
    EXPECT_TRUE(scanNav->topViewController()->isVisible());
}

// The disk is full at start: the app still opens its tabs (as it does after a start when the
// store opens, without stopping on the store's error) and says that the history cannot be
// kept for now, naming the file.
TEST_F(LaunchTest, AFullDiskAtStartOpensTheTabsAndSaysTheHistoryCannotBeKept) {
    lumivex::testing::SmallDisk disk(tempDir->filePath(QStringLiteral("disk")));
    if (!disk.isMounted()) GTEST_SKIP() << disk.problem().toStdString();
    preferences().set("onboarding", true);
    storePath = disk.path(QStringLiteral("Korvanta.sqlite"));
    ASSERT_TRUE(disk.fill());
    makeServices();
    // What main() does first: a full disk is no reason to stop.
    const Status loaded = services->store().loadStore();
    ASSERT_FALSE(loaded);
    ASSERT_TRUE(loaded.error().is(StoreReason::diskFull)) << loaded.error().description().toStdString();
    scene = std::make_unique<SceneDelegate>(*services);
    scene->sceneWillConnect();
    ASSERT_TRUE(waitForStartToFinish());

    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->viewControllers().size(), 5);
    auto* alert = qobject_cast<ui::AlertController*>(tabs->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), L10n::messagesHistoryNotKeptTitle());
    EXPECT_TRUE(alert->message().contains(storePath)) << alert->message().toStdString();
    saveScreenshot(scene->window.get(), QStringLiteral("full-disk-at-start"));
    closeApp();
}

TEST_F(LaunchTest, LaunchCounterStopsAtFour) {
    preferences().set("onboarding", true);
    QList<int> seen;
    for (int launchNumber = 0; launchNumber < 5; ++launchNumber) {
        relaunchPreferences();
        launch();
        ASSERT_TRUE(waitForStartToFinish());
        seen << preferences().integer("rateApp");
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 4}));
}

TEST_F(LaunchTest, ClosedSettingsLeaveNoCoordinatorBehind) {
    preferences().set("onboarding", true);
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    auto scanner = std::dynamic_pointer_cast<ScannerCoordinator>(appCoordinator()->children.at(0));
    ASSERT_NE(scanner, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        scanner->showSettings();
        ASSERT_EQ(scanner->children.size(), 1u);
        std::weak_ptr<SettingsCoordinator> settings =
            std::dynamic_pointer_cast<SettingsCoordinator>(scanner->children.at(0));
        ASSERT_FALSE(settings.expired());
        ASSERT_TRUE(settings.lock()->settingsViewController);
        ASSERT_TRUE(press(settings.lock()->settingsViewController->view()->findChild<QPushButton*>("doneButton")));
        EXPECT_TRUE(scanner->children.empty());
        EXPECT_TRUE(settings.expired());
    }
}

TEST_F(LaunchTest, MissingArtworkLeavesABlankStartAndTabsWithoutItems) {
    QTemporaryDir emptyResources;
    const QByteArray previous = qgetenv("LUMIVEX_RESOURCES");
    qputenv("LUMIVEX_RESOURCES", emptyResources.path().toUtf8());
    preferences().set("onboarding", true);
    launch();
    auto* start = rootAs<StartViewController>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->animationView->hasAnimation());
    ASSERT_TRUE(waitForStartToFinish());
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->viewControllers().size(), 5);
    for (auto* tab : tabs->viewControllers())
        EXPECT_FALSE(tab->tabBarItem().isSet);
    qputenv("LUMIVEX_RESOURCES", previous);
}

TEST_F(LaunchTest, TheAppStaysLightWhateverTheDesktopTheme) {
    QPalette dark;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    launch();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_LT(QApplication::palette().color(QPalette::WindowText).lightness(), 64);
}

namespace {
// Every visible control a person can press or read, with the name a screen reader announces.
QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    for (auto* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root)) continue;
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
        if (!control) continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().isEmpty()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + "#" + widget->objectName();
    }
    return unnamed;
}
} // namespace

TEST_F(LaunchTest, EveryControlOnScreenHasAnAccessibleName) {
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    EXPECT_EQ(unnamedControls(scene->window->widget()), QStringList{}) << "onboarding";
    auto* onboarding = qobject_cast<OnboardingViewController*>(rootAs<ui::NavigationController>()->topViewController());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(press(onboarding->continueButton()));
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    int controls = 0;
    for (int tab = 0; tab < tabs->tabBar()->count(); ++tab) {
        tabs->setSelectedIndex(tab);
        advance(0.5);
        saveScreenshot(scene->window.get(), QStringLiteral("tab-%1").arg(tab));
        EXPECT_EQ(unnamedControls(scene->window->widget()), QStringList{}) << "tab " << tab;
        controls += int(scene->window->widget()->findChildren<QAbstractButton*>().size());
    }
    EXPECT_GT(controls, 5);
}
