#include "BluetoothScreenFixture.h"
#include "Support/Press.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportScreenSupport.h"
#include "Flows/Report/ScanReportControls.h"
#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Flows/Scanner/BluetoothScanner/Views/ScannerTableViewCell.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Platform/UI/TabBar.h"
#include "Support/SmallDisk.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Controls/ScanRunView.h"
#include "UI/Localization/L10n.h"

#include <QJsonArray>
#include <QLabel>

using namespace lumivex;
using lumivex::testing::BluetoothScreenFixture;
using lumivex::testing::press;

namespace {

class BluetoothScanScreenTest : public BluetoothScreenFixture {
  protected:
    bool tabBarHidden() const { return tabs->isTabBarHidden(); }

    const QUuid pods = QUuid::fromString(QStringLiteral("{aaaa0000-0000-0000-0000-000000000001}"));
    const QUuid cam = QUuid::fromString(QStringLiteral("{bbbb0000-0000-0000-0000-000000000002}"));
    const QUuid mine = QUuid::fromString(QStringLiteral("{cccc0000-0000-0000-0000-000000000003}"));
};

TEST_F(BluetoothScanScreenTest, DevicesAreSplitIntoTheUsersOwnAndTheSuspicious) {
    struct Case {
        const char* name;
        bool tracked; // the user owns "Mine", which is never heard
        QStringList expected;
    };
    const Case cases[] = {
        // A possible camera before the nearer headphones: risk first.
        {"no device of the user's own", false, {"Suspicious devices:: ESP32-CAM 10m, My Pod 2 0m"}},
        {"one of the user's own, out of range",
         true,
         {"Favorite devices: Mine -", "Suspicious devices:: ESP32-CAM 10m, My Pod 2 0m"}},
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

TEST_F(BluetoothScanScreenTest, RiskComesFirstAndRowsOnScreenDoNotJump) {
    const QUuid tv = QUuid::createUuid(), buds = QUuid::createUuid(), tile = QUuid::createUuid(),
                watch = QUuid::createUuid();
    const auto names = [this] {
        QStringList out;
        for (int r = 0; r < table()->numberOfRows(0); ++r)
            out << static_cast<ScannerTableViewCell*>(table()->cellForRow({0, r}))->deviceText();
        return out;
    };
    const auto heard = [this](const QUuid& id, const char* name, int rssi) {
        hear(id, QString::fromLatin1(name), rssi);
        advance(BluetoothScannerViewController::reloadSeconds);
    };
    // During the count the list is hidden; when it ends, it is in full order: a tracker, a
    // possible camera, what is unknown, harmless kinds last, each class nearest first.
    showScanScreen();
    heard(tv, "Samsung TV", -50);
    heard(buds, "Galaxy Buds2 Pro", -40);
    heard(cam, "ESP32-CAM", -80);
    heard(watch, "Galaxy Watch", -70);
    heard(tile, "Tile", -90);
    finishCount();
    EXPECT_EQ(names(), (QStringList{"Tile", "ESP32-CAM", "Samsung TV", "Galaxy Watch", "Galaxy Buds2 Pro"}));

    // The list follows the radio again after the finder: what comes is placed by the rule,
    // and a row on screen stays where it is when its device comes nearer.
    table()->selectRow({0, 0});
    ASSERT_TRUE(press(qobject_cast<DetailsBluetoothViewController*>(nav->topViewController())->backButton()));
    clock->runPending();
    heard(tv, "Samsung TV", -50);
    heard(watch, "Galaxy Watch", -70);
    EXPECT_EQ(names(), (QStringList{"Samsung TV", "Galaxy Watch"}));
    heard(watch, "Galaxy Watch", -40);
    EXPECT_EQ(names(), (QStringList{"Samsung TV", "Galaxy Watch"}));
    heard(buds, "Galaxy Buds2 Pro", -40);
    heard(cam, "ESP32-CAM", -80);
    heard(tile, "Tile", -90);
    EXPECT_EQ(names(), (QStringList{"Tile", "ESP32-CAM", "Samsung TV", "Galaxy Watch", "Galaxy Buds2 Pro"}));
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
    ASSERT_TRUE(press(finder->backButton()));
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

TEST_F(BluetoothScanScreenTest, OnAWideWindowTheFinderStandsBesideTheList) {
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    window->widget()->resize(1366, 768);
    hear(cam, QStringLiteral("ESP32-CAM"), -70);
    // While the count runs the picture keeps its column and there is no pane.
    EXPECT_FALSE(screen->split()->pane()->isVisible());
    finishCount();
    clock->runPending();
    ASSERT_TRUE(screen->split()->pane()->isVisible());
    ASSERT_TRUE(press(table()->cellForRow({1, 0})));
    clock->runPending();
    // The list stays on top of its stack with its bars; the finder runs in the pane.
    EXPECT_EQ(nav->topViewController(), screen);
    auto* finder = qobject_cast<DetailsBluetoothViewController*>(screen->split()->details());
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->deviceModel()->device->id, cam);
    EXPECT_TRUE(radio->isScanning());
    EXPECT_FALSE(tabBarHidden());
    EXPECT_LE(table()->geometry().right(), screen->split()->pane()->geometry().left());
    // Marking the device as one's own is in the pane's header, as in the bar of a pushed finder.
    EXPECT_TRUE(finder->favButton()->isVisible());
    EXPECT_TRUE(screen->split()->pane()->isAncestorOf(finder->favButton()));

    // Narrowed to a phone's width, the pane closes and a row pushes the finder again.
    window->widget()->resize(390, 844);
    clock->runPending();
    EXPECT_EQ(screen->split()->details(), nullptr);
    table()->selectRow({1, 0});
    EXPECT_NE(qobject_cast<DetailsBluetoothViewController*>(nav->topViewController()), nullptr);
    EXPECT_TRUE(tabBarHidden());
}

TEST_F(BluetoothScanScreenTest, TheFinishedScanIsSavedWithTheStrongestSignalOfEachDevice) {
    auto dialog = std::make_shared<RecordingSaveFileDialog>();
    dialog->answer = tempDir->filePath(QStringLiteral("ble.pdf"));
    saveDialog = dialog;
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    for (int rssi : {-70, -55, -62, 127, -90})
        hear(pods, std::nullopt, rssi);
    hear(cam, QStringLiteral("ESP32-CAM"), -75);
    EXPECT_EQ(screen->report(), nullptr) << "no report while the count runs";
    finishCount();
    ASSERT_NE(screen->report(), nullptr);
    ReportBar* bar = screen->report()->bar();
    EXPECT_LE(table()->geometry().bottom(), bar->geometry().top());
    ASSERT_TRUE(press(bar->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return bar->statusLabel()->text().startsWith("Report saved"); }, 30000))
        << bar->statusLabel()->text().toStdString();

    const QJsonObject json = lumivex::testing::readReportJson(tempDir->filePath(QStringLiteral("ble.json")));
    const QJsonObject scan = json.value("scans").toArray().at(0).toObject();
    EXPECT_EQ(scan.value("kind").toString(), "ble");
    const QJsonObject position = scan.value("recorded").toObject().value("position").toObject();
    EXPECT_DOUBLE_EQ(position.value("latitude").toDouble(), 48.8584);
    EXPECT_TRUE(position.value("accuracyMeters").isUndefined() || position.value("accuracyMeters").isNull())
        << "the machine did not say how well it knew";
    QStringList devices;
    for (const QJsonValue& value : scan.value("devices").toArray()) {
        const QJsonObject d = value.toObject();
        devices << QStringLiteral("%1 %2 %3 %4")
                       .arg(d.value("group").toString(), d.value("name").toString(),
                            d.value("strongestRssi").isNull() ? QStringLiteral("-")
                                                              : QString::number(d.value("strongestRssi").toInt()),
                            d.value("kind").isString() ? QStringLiteral("judged") : QStringLiteral("-"));
    }
    // The user's own device was never heard: it has no signal and no verdict.
    EXPECT_EQ(devices, (QStringList{"own Mine - -", "other UNKNOWN -55 judged", "other ESP32-CAM -75 judged"}));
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
        ASSERT_TRUE(press(alert->buttons().last()));
        finishCount();
        EXPECT_FALSE(table()->isHidden());
        radio->setState(CentralManagerState::poweredOn);
        window.reset();
    }
}

} // namespace

// Someone floods the room with made-up senders: the screen says so under the count and above
// the list, the list keeps the most recently heard up to its cap, and the count runs on.
TEST_F(BluetoothScanScreenTest, AFloodedRoomIsSaidAndTheListStaysWithinItsCap) {
    deviceManager->bluetoothManager().setMaxPeripherals(20);
    showScanScreen();
    EXPECT_TRUE(screen->noticeLabel()->isHidden());
    for (int i = 0; i < 200; ++i)
        hear(QUuid::createUuid(), QStringLiteral("dev-%1").arg(i), -70);
    advance(DeviceScannerViewModel::listSeconds);
    ASSERT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_EQ(screen->noticeLabel()->text(), L10n::scannerFlooded().arg(20));
    EXPECT_GE(screen->noticeLabel()->geometry().top(), screen->scanRunView()->animationView()->geometry().bottom());
    EXPECT_TRUE(screen->isCounting());

    finishCount();
    EXPECT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_LE(screen->noticeLabel()->geometry().bottom(), table()->geometry().top());
    int rows = 0;
    for (int s = 0; s < table()->numberOfSections(); ++s)
        rows += table()->numberOfRows(s);
    EXPECT_LE(rows, 20);
    EXPECT_TRUE(shownRows().join(' ').contains(QStringLiteral("dev-199")));
}

// The store on a disk of its own, which the test fills in the middle of the count.
class BluetoothScanFullDiskTest : public BluetoothScanScreenTest {
  protected:
    QString storePath() override {
        disk = std::make_unique<lumivex::testing::SmallDisk>(tempDir->filePath(QStringLiteral("disk")));
        return disk->isMounted() ? disk->path(QStringLiteral("Korvanta.sqlite")) : BluetoothScanScreenTest::storePath();
    }
    void TearDown() override {
        BluetoothScanScreenTest::TearDown();
        disk.reset();
    }
    std::unique_ptr<lumivex::testing::SmallDisk> disk;
};

// The disk fills during a scan: the screen says the history is not being saved, the count
// runs on to its end, and once there is room the devices heard meanwhile are in the history.
TEST_F(BluetoothScanFullDiskTest, AFullDiskIsSaidTheCountRunsOnAndNothingIsLost) {
    if (!disk->isMounted()) GTEST_SKIP() << disk->problem().toStdString();
    track(mine, QStringLiteral("Mine"));
    showScanScreen();
    hear(pods, QStringLiteral("My Pod 2"), -50);
    ASSERT_TRUE(disk->fill());
    advance(DeviceScannerViewModel::listSeconds);
    hear(cam, QStringLiteral("ESP32-CAM"), -80);
    advance(DeviceScannerViewModel::listSeconds);
    ASSERT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_EQ(screen->noticeLabel()->text(), L10n::messagesHistoryNotSavedDiskFull());
    advance(2.0);
    EXPECT_TRUE(screen->isCounting());

    disk->empty();
    finishCount();
    EXPECT_FALSE(screen->isCounting());
    EXPECT_TRUE(screen->noticeLabel()->isHidden());
    EXPECT_EQ(historyRecords(),
              (QStringList{"ESP32-CAM bbbb untracked", "Mine cccc tracked", "My Pod 2 aaaa untracked"}));
}
