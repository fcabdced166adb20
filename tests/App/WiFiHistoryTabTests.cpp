// The Wi-Fi scan and the history as the app's coordinators show them. The app's services
// here make no LAN scanner (AppFixture): the scan runs its count over an empty list, and
// nothing is ever sent.
#include "AppFixture.h"
#include "Support/Press.h"

#include "App/TabCoordinators.h"
#include "Flows/History/HistoryViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Platform/UI/NavigationController.h"

#include <QCoreApplication>
#include <QEvent>

using namespace lumivex;
using lumivex::testing::AppFixture;
using lumivex::testing::press;

namespace {

using WiFiHistoryTabTest = AppFixture;

TEST_F(WiFiHistoryTabTest, ScanInWiFiModeShowsTheWiFiScanAndBackLeadsHome) {
    preferences().set("onboarding", true);
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    auto* tabs = rootAs<AppTabBarController>();
    ASSERT_NE(tabs, nullptr);
    auto* scanNav = qobject_cast<ui::NavigationController*>(tabs->viewControllers().at(0));
    ASSERT_NE(scanNav, nullptr);
    auto* home = qobject_cast<ScannerViewController*>(scanNav->topViewController());
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->isBluetoothMode());

    ASSERT_TRUE(press(home->scanButton()));
    QPointer<WiFiViewController> wifi = qobject_cast<WiFiViewController*>(scanNav->topViewController());
    ASSERT_NE(wifi, nullptr);
    EXPECT_TRUE(tabs->isTabBarHidden() || wifi->isScanning());
    advance(5.3);
    EXPECT_FALSE(wifi->isScanning());
    EXPECT_FALSE(tabs->isTabBarHidden());
    ASSERT_TRUE(press(wifi->backButton()));
    EXPECT_EQ(scanNav->topViewController(), home);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(wifi.isNull()); // the closed screen is freed
}

TEST_F(WiFiHistoryTabTest, TheHistoryTabReadsTheAppsStore) {
    preferences().set("onboarding", true);
    launch();
    ASSERT_TRUE(waitForStartToFinish());
    services->store().saveWiFiRecord(QStringLiteral("192.168.0.7"), QStringLiteral("cam"), false,
                                     QDateTime::currentDateTime());
    auto* tabs = rootAs<AppTabBarController>();
    tabs->setSelectedIndex(2);
    auto* historyNav = qobject_cast<ui::NavigationController*>(tabs->selectedViewController());
    ASSERT_NE(historyNav, nullptr);
    auto* history = qobject_cast<HistoryViewController*>(historyNav->topViewController());
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(waitUntil([&] { return history->coreDataWiFi && history->coreDataBLE; }, 20000));
    EXPECT_EQ(history->sortedDataWiFi.size(), 1);
    EXPECT_EQ(history->countOfRow(0), (ScanCount{1, 1}));
}

} // namespace

namespace {

TEST_F(WiFiHistoryTabTest, TheScanModeChosenIsTheOneTheNextRunOpensIn) {
    preferences().set("onboarding", true);
    for (bool bluetooth : {true, false}) {
        launch();
        ASSERT_TRUE(waitForStartToFinish());
        auto* scanNav = qobject_cast<ui::NavigationController*>(rootAs<AppTabBarController>()->viewControllers().at(0));
        auto* home = qobject_cast<ScannerViewController*>(scanNav->topViewController());
        ASSERT_NE(home, nullptr);
        ASSERT_NE(home->isBluetoothMode(), bluetooth);
        ASSERT_TRUE(press(home->switchButton()));
        ASSERT_EQ(home->isBluetoothMode(), bluetooth);

        relaunchPreferences();
        launch();
        ASSERT_TRUE(waitForStartToFinish());
        scanNav = qobject_cast<ui::NavigationController*>(rootAs<AppTabBarController>()->viewControllers().at(0));
        home = qobject_cast<ScannerViewController*>(scanNav->topViewController());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->isBluetoothMode(), bluetooth);
    }
}

} // namespace
