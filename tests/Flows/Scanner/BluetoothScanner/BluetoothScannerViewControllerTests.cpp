#include "BluetoothScreenFixture.h"

#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Flows/Scanner/BluetoothScanner/Views/ScannerTableViewCell.h"
#include "Manager/CoreData/BLEDevice.h"
#include "Platform/UI/TabBar.h"

using namespace lumivex;
using lumivex::testing::BluetoothScreenFixture;

namespace {

class BluetoothScanScreenTest : public BluetoothScreenFixture {
  protected:
    // Every history record, sorted: "name id-prefix tracked/untracked".
    QStringList historyRecords() {
        QStringList out;
        std::vector<SaveBLE> records;
        bool done = false;
        store->fetchBLEHistory([&](Result<std::vector<SaveBLE>> r) {
            EXPECT_TRUE(r) << r.error().description().toStdString();
            if (r) records = std::move(*r);
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        for (const auto& r : records)
            out << QStringLiteral("%1 %2 %3")
                       .arg(r.nameScannerBLE.value_or(QStringLiteral("<none>")),
                            r.idScannerBLE ? r.idScannerBLE->toString().mid(1, 4) : QStringLiteral("<none>"),
                            r.isTrackedBLE ? QStringLiteral("tracked") : QStringLiteral("untracked"));
        out.sort();
        return out;
    }
    bool tabBarHidden() const { return tabs->isTabBarHidden(); }

    const QUuid pods = QUuid::fromString(QStringLiteral("{aaaa0000-0000-0000-0000-000000000001}"));
    const QUuid cam = QUuid::fromString(QStringLiteral("{bbbb0000-0000-0000-0000-000000000002}"));
    const QUuid mine = QUuid::fromString(QStringLiteral("{cccc0000-0000-0000-0000-000000000003}"));
};

TEST_F(BluetoothScanScreenTest, TheCountRunsFiveSecondsWithTheBarsHiddenThenStopsScanningAndShowsTheList) {
    showScanScreen();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(screen->animationView()->isAnimationPlaying());
    EXPECT_TRUE(table()->isHidden());

    // Ticks fall due a hair after each tenth: the clock is read just past them.
    const double hair = 1e-6;
    advance(0.1 + hair);
    EXPECT_EQ(screen->labelNumber()->text(), "0%");
    EXPECT_TRUE(tabBarHidden());
    advance(2.4);
    EXPECT_EQ(screen->labelNumber()->text(), "48%");
    advance(2.6); // 5.1 s
    EXPECT_EQ(screen->labelNumber()->text(), "100%");
    EXPECT_TRUE(radio->isScanning());
    EXPECT_TRUE(screen->isCounting());

    advance(0.1); // the 52nd tick
    EXPECT_FALSE(radio->isScanning());
    EXPECT_FALSE(screen->isCounting());
    EXPECT_EQ(screen->labelNumber()->text(), "100%");
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(tabBarHidden());
    EXPECT_TRUE(screen->animationView()->isHidden());
    EXPECT_FALSE(screen->animationView()->isAnimationPlaying());
    EXPECT_FALSE(table()->isHidden());
    EXPECT_EQ(nav->navigationBar()->titleText(), "Results Bluetooth");

    // The count is over for good.
    advance(1.0);
    EXPECT_EQ(screen->labelNumber()->text(), "100%");
    EXPECT_FALSE(radio->isScanning());

    screen->backButton()->click();
    EXPECT_EQ(coordinator->backs, 1);
}

TEST_F(BluetoothScanScreenTest, DevicesAreSplitIntoTheUsersOwnAndTheSuspicious) {
    struct Case {
        const char* name;
        bool tracked; // the user owns "Mine", which is never heard
        QStringList expected;
    };
    const Case cases[] = {
        {"no device of the user's own", false, {"Suspicious devices:: My Pod 2 0m, ESP32-CAM 10m"}},
        {"one of the user's own, out of range",
         true,
         {"Favorite devices: Mine -", "Suspicious devices:: My Pod 2 0m, ESP32-CAM 10m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tracked) track(mine, QStringLiteral("Mine"));
        showScanScreen();
        hear(pods, QStringLiteral("My Pod 2"), -50);
        hear(cam, QStringLiteral("ESP32-CAM"), -80);
        finishCount();
        EXPECT_EQ(shownRows(), c.expected);
        window.reset();
    }
}

TEST_F(BluetoothScanScreenTest, DistancesFollowTheSignalStrengthInTheChosenUnit) {
    struct Case {
        std::optional<int> rssi;
        const char* meters;
        const char* feet;
    };
    const Case cases[] = {
        {-59, "1m", "3ft"},
        {-50, "0m", "1ft"},
        {-80, "10m", "31ft"},
        {-100, "53m", "173ft"},
        // Not heard, and strengths that mean nothing ("not available" is 127): no distance.
        {std::nullopt, "-", "-"},
        {127, "-", "-"},
        {0, "-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rssi ? *c.rssi : 999);
        EXPECT_EQ(ScannerTableViewCell::distanceText(c.rssi, DistanceType::meter, "m", "ft"), c.meters);
        EXPECT_EQ(ScannerTableViewCell::distanceText(c.rssi, DistanceType::feet, "m", "ft"), c.feet);
    }
    // An unknown stored unit leaves the text as it was.
    EXPECT_EQ(ScannerTableViewCell::distanceText(-59, std::nullopt, "m", "ft"), std::nullopt);

    // The unit is read again at the next reload.
    showScanScreen();
    hear(cam, QStringLiteral("ESP32-CAM"), -80);
    finishCount();
    EXPECT_EQ(shownRows(), QStringList{"Suspicious devices:: ESP32-CAM 10m"});
    preferences().set("Distance", 1);
    screen->viewWillAppear(false);
    EXPECT_EQ(shownRows(), QStringList{"Suspicious devices:: ESP32-CAM 31ft"});
}

TEST_F(BluetoothScanScreenTest, EachDeviceIsWrittenToTheHistoryOncePerScanAndUpdatedWhenItChanges) {
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    for (int i = 0; i < 50; ++i) {
        hear(pods, std::nullopt, -60 - i % 3);
        hear(cam, QStringLiteral("ESP32-CAM"), -70);
        hear(mine, QStringLiteral("Mine"), -65);
    }
    EXPECT_EQ(historyRecords(),
              (QStringList{"ESP32-CAM bbbb untracked", "Mine cccc tracked", "UNKNOWN aaaa untracked"}));

    // The camera becomes one of the user's own while the scan still lists devices.
    track(cam, QStringLiteral("ESP32-CAM"));
    hear(cam, QStringLiteral("ESP32-CAM"), -70);
    EXPECT_EQ(historyRecords(), (QStringList{"ESP32-CAM bbbb tracked", "Mine cccc tracked", "UNKNOWN aaaa untracked"}));
    finishCount();

    // A new scan is a new date: its devices are written again, under it.
    screen->backButton()->click();
    window.reset();
    showScanScreen();
    hear(pods, std::nullopt, -60);
    // The pods, and the two devices of the user's own, which every list holds.
    EXPECT_EQ(historyRecords().size(), 6) << historyRecords().join(" | ").toStdString();
}

TEST_F(BluetoothScanScreenTest, AListOfOnlyTheUsersOwnDevicesLeavesOneNamelessRecord) {
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    for (int i = 0; i < 20; ++i)
        hear(mine, QStringLiteral("Mine"), -65);
    EXPECT_EQ(historyRecords(), (QStringList{"Mine cccc tracked", "UNKNOWN <none> untracked"}));
}

TEST_F(BluetoothScanScreenTest, ARowOpensTheFinderForItsDevice) {
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    hear(cam, QStringLiteral("ESP32-CAM"), -70);
    finishCount();
    table()->selectRow({1, 0});
    auto* finder = qobject_cast<DetailsBluetoothViewController*>(nav->topViewController());
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->deviceModel()->device->id, cam);
    EXPECT_FALSE(finder->favButton()->isSelected());
    EXPECT_TRUE(radio->isScanning()); // the finder restarts scanning
    EXPECT_TRUE(tabBarHidden());

    // Coming back: scanning stops with the finder and restarts with the list, which follows
    // the radio live from then on.
    finder->backButton()->click();
    clock->runPending();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(radio->isScanning());
    EXPECT_FALSE(tabBarHidden());
    hear(pods, QStringLiteral("My Pod 2"), -59);
    advance(BluetoothScannerViewController::reloadSeconds); // the list is redrawn once a frame
    EXPECT_EQ(shownRows(), (QStringList{"Favorite devices: Mine -", "Suspicious devices:: My Pod 2 1m"}));
    for (int i = 0; i < 30; ++i)
        hear(pods, QStringLiteral("My Pod 2"), -80);
    EXPECT_EQ(shownRows(), (QStringList{"Favorite devices: Mine -", "Suspicious devices:: My Pod 2 1m"}));
    advance(BluetoothScannerViewController::reloadSeconds);
    EXPECT_EQ(shownRows(), (QStringList{"Favorite devices: Mine -", "Suspicious devices:: My Pod 2 10m"}));

    table()->selectRow({0, 0});
    finder = qobject_cast<DetailsBluetoothViewController*>(nav->topViewController());
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->favButton()->isSelected());
}

TEST_F(BluetoothScanScreenTest, ARefusedOrSwitchedOffRadioIsSaidOverTheScreenAndTheCountRunsOn) {
    for (auto state : {CentralManagerState::unauthorized, CentralManagerState::poweredOff}) {
        SCOPED_TRACE(int(state));
        showScanScreen();
        radio->setState(state);
        clock->runPending();
        auto* alert = alertOver(screen);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->alertTitle(), "Bluetooth Permission");
        alert->buttons().last()->click();
        finishCount();
        EXPECT_FALSE(table()->isHidden());
        radio->setState(CentralManagerState::poweredOn);
        window.reset();
    }
}

} // namespace
