// The Wi-Fi scan screen fed by hand, as the scanner would report: the progress run, the
// sorting rule, what is stored, and the lines the user reads when a sweep cannot run.
#include "Support/LanHosts.h"
#include "Support/Press.h"
#include "WiFiScreenFixture.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportScreenSupport.h"
#include "Flows/Report/ScanReportControls.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/NavigationBar.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/ScanRunView.h"
#include "UI/Localization/Catalogue.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

using namespace lumivex;
using lumivex::testing::press;
using lumivex::testing::WiFiScreenFixture;

namespace {

constexpr auto host = lumivex::testing::lanHost;

const QString favorite = QStringLiteral("Favorite devices");
const QString suspicious = QStringLiteral("Suspicious devices:");

using WiFiSortingTest = WiFiScreenFixture;

TEST_F(WiFiSortingTest, ANetworkWhereNothingAnswersShowsBothGroupsEmptyAndStoresNothing) {
    show(nullptr);
    finishRun();
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->tableView()->headerText(0), favorite);
    EXPECT_EQ(screen->tableView()->headerText(1), suspicious);
    EXPECT_EQ(rows(), std::vector<Row>{});
    EXPECT_TRUE(storedHosts().empty());
    EXPECT_TRUE(screen->noticeLabel()->isHidden());
    saveScreenshot(QStringLiteral("wifi-empty"));
}

TEST_F(WiFiSortingTest, HostsAreSortedNamedAndStoredAsReported) {
    struct Case {
        const char* what;
        std::vector<LanHost> reports;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"router on a fixed address without a name",
         {host("192.168.0.1", "DC:A6:32:00:00:01")},
         {{favorite, "Router", "IP: 192.168.0.1"}}},
        {"router with a name",
         {host("192.168.1.1", "DC:A6:32:00:00:01", "fritz.box")},
         {{favorite, "fritz.box", "IP: 192.168.1.1"}}},
        {"the default gateway elsewhere is the router",
         {host("10.0.0.138", "DC:A6:32:00:00:01", std::nullopt, false, true), host("10.0.0.1", "44:47:CC:00:00:01")},
         {{favorite, "Router", "IP: 10.0.0.138"}, {suspicious, "UNKNOWN", "IP: 10.0.0.1"}}},
        {"this machine by its model name",
         {host("192.168.5.20", "F0:18:98:00:00:02", std::nullopt, true)},
         {{favorite, "Test Laptop 14", "IP: 192.168.5.20"}}},
        {"others are suspicious, by name or UNKNOWN",
         {host("192.168.5.30", "44:47:CC:00:00:30", "camera-hall.lan"), host("192.168.5.31", "44:47:CC:00:00:31", "")},
         {{suspicious, "camera-hall.lan", "IP: 192.168.5.30"}, {suspicious, "UNKNOWN", "IP: 192.168.5.31"}}},
        {"a host on the first own device's address is dropped",
         {host("10.1.0.5", "F0:18:98:00:00:02", std::nullopt, true), host("10.1.0.5", "44:47:CC:00:00:09", "twin")},
         {{favorite, "Test Laptop 14", "IP: 10.1.0.5"}}},
        {"a host without address needs an own device with one first",
         {host(std::nullopt, "44:47:CC:00:00:01", "early"), host("10.1.0.5", "F0:18:98:00:00:02", "me", true),
          host(std::nullopt, "44:47:CC:00:00:02", "late")},
         {{favorite, "me", "IP: 10.1.0.5"}, {suspicious, "late", "IP: 0.0.0.0"}}},
        {"an own device without address",
         {host(std::nullopt, "F0:18:98:00:00:02", std::nullopt, true)},
         {{favorite, "Test Laptop 14", "IP: 192.168.1.1"}}},
        {"a host reported again is updated where it is, by hardware address",
         {host("192.168.5.30", "44:47:CC:00:00:30"), host("192.168.5.31", "44:47:CC:00:00:30", "cam.lan")},
         {{suspicious, "cam.lan", "IP: 192.168.5.31"}}},
        {"and by address when it has none",
         {host("192.168.5.30", std::nullopt, "cam.lan"), host("192.168.5.30", std::nullopt)},
         {{suspicious, "cam.lan", "IP: 192.168.5.30"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store.reset();
        QFile::remove(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
        show(nullptr);
        for (const auto& h : c.reports)
            session().hostFound(h);
        finishRun();
        EXPECT_EQ(rows(), c.rows);
        // Each listed host is stored once, when it is first listed, with its group as its
        // tracked mark.
        const auto stored = storedHosts();
        ASSERT_EQ(stored.size(), c.rows.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i].isTracked, c.rows[i].section == favorite);
        window.reset();
    }
}

TEST_F(WiFiSortingTest, AFailedSweepStopsTheCountAtOnceSaysWhyAndOffersToTryAgain) {
    struct Case {
        LanScanReason reason;
        QString line;
    };
    const QString notConnected = QStringLiteral(
        "This device is not connected to a network. Connect it to the Wi-Fi you want to check, then try again.");
    const QString notAllowed = QStringLiteral(
        "The system did not allow the network probes. Reinstall Lumivex with its network helper, then try again.");
    const Case cases[] = {
        {LanScanReason::notLocalNetwork,
         "This network is not a private one (its addresses are public), so it is not scanned. Connect to the local "
         "Wi-Fi you want to check, then try again."},
        {LanScanReason::noInterface, notConnected},
        {LanScanReason::noAddress, notConnected},
        {LanScanReason::permission, notAllowed},
        {LanScanReason::helperMissing, notAllowed},
        {LanScanReason::socketError, "The network could not be scanned."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        show(nullptr);
        advance(1);
        session().sweepFailed(Error::make(c.reason, QStringLiteral("console line")));
        // The count does not run on to 100%: the reason and "Try again" stand over the list.
        EXPECT_FALSE(screen->isScanning());
        EXPECT_FALSE(screen->noticeLabel()->isHidden());
        EXPECT_EQ(screen->noticeLabel()->text(), c.line);
        ASSERT_NE(screen->tryAgainButton(), nullptr);
        EXPECT_TRUE(screen->tryAgainButton()->isVisible());
        EXPECT_EQ(screen->tryAgainButton()->text(), "Try again");
        EXPECT_LE(screen->noticeLabel()->geometry().bottom(), screen->tryAgainButton()->geometry().top());
        EXPECT_LE(screen->tryAgainButton()->geometry().bottom(), screen->tableView()->geometry().top());
        saveScreenshot(QStringLiteral("wifi-failed"));
        EXPECT_EQ(rows(), std::vector<Row>{});

        // Trying again clears the reason and sweeps again: what it finds is listed.
        ASSERT_TRUE(press(screen->tryAgainButton()));
        EXPECT_TRUE(screen->noticeLabel()->isHidden());
        EXPECT_TRUE(screen->tryAgainButton()->isHidden());
        session().hostFound(host("192.168.1.20", "44:47:CC:00:00:14", "camera.lan"));
        EXPECT_EQ(rows().size(), 1u);
        window.reset();
    }
}

TEST_F(WiFiSortingTest, ASweepThatSawOnlyTheRouterSaysTheNetworkMayHideDevices) {
    const struct {
        const char* language;
        const char* line;
    } cases[] = {
        {"en", "Only the router answered: this network may hide its devices from each other, so a camera on it would "
               "not show up here. The Bluetooth scan and the camera view still work."},
        {"de", "Nur der Router hat geantwortet: Dieses Netzwerk verbirgt seine Geräte womöglich voreinander, daher "
               "würde eine Kamera darin hier nicht erscheinen. Der Bluetooth-Scan und die Kameraansicht funktionieren "
               "weiterhin."},
    };
    for (const auto& c : cases) {
        Catalogue::setLanguage(QString::fromLatin1(c.language));
        show(nullptr);
        session().hostFound(host("192.168.5.1", "DC:A6:32:00:00:01", std::nullopt, false, true));
        session().sweepFinished(LanSweepStatus{});
        EXPECT_TRUE(screen->noticeLabel()->isHidden());
        session().sweepFinished(LanSweepStatus{.truncated = false, .clientIsolation = true});
        finishRun();
        EXPECT_FALSE(screen->noticeLabel()->isHidden()) << c.language;
        EXPECT_EQ(screen->noticeLabel()->text(), QString::fromUtf8(c.line));
        EXPECT_EQ(rows().size(), 1u);
        saveScreenshot(QStringLiteral("wifi-isolation-%1").arg(QLatin1String(c.language)));
        window.reset();
    }
}

// Once a run of the app (the only test in this program that sweeps without privilege): the
// first sweep that could not ask every address says how to make it complete; later ones don't.
TEST_F(WiFiSortingTest, ASweepWithoutArpRequestsSaysOnceHowToMakeItComplete) {
    QTemporaryDir dir;
    const QString helper = dir.filePath(QStringLiteral("lumivex-arp-probe"));
    QFile file(helper);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const LanSweepStatus unprivileged{.unprivileged = true, .arpHelper = helper};
    show(nullptr);
    session().sweepFinished(unprivileged);
    finishRun();
    EXPECT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_EQ(screen->noticeLabel()->text(),
              QStringLiteral("This sweep may have missed devices: it could not ask every address directly. For a "
                             "complete sweep, give the network helper its permission: sudo setcap cap_net_raw+p ") +
                  helper);
    window.reset();

    show(nullptr);
    session().sweepFinished(unprivileged);
    finishRun();
    EXPECT_TRUE(screen->noticeLabel()->isHidden());
}

TEST_F(WiFiSortingTest, BackLeavesThroughTheCoordinatorAlsoFromAssistiveTechnology) {
    show(nullptr);
    finishRun();
    ASSERT_FALSE(screen->backButton()->isHidden());
    EXPECT_FALSE(screen->backButton()->accessibleName().isEmpty());
    QAccessibleInterface* back = QAccessible::queryAccessibleInterface(screen->backButton());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->actionInterface(), nullptr);
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is animated like a tap: down, then up a moment later.
    ASSERT_TRUE(waitUntil([&] { return coordinator->backs == 1; }));
    clock->runPending();
    EXPECT_TRUE(screen.isNull() || nav->topViewController() != screen.data());
}

TEST_F(WiFiSortingTest, DetailsShowTheFourFactsOfAHost) {
    show(nullptr);
    session().hostFound(host("192.168.5.30", "44:47:CC:00:00:30", "camera-hall.lan"));
    session().hostFound(host(std::nullopt, std::nullopt, std::nullopt, true));
    finishRun();
    struct Case {
        ui::IndexPath row;
        QStringList values;
    };
    const Case cases[] = {
        {{0, 0}, {"", "Test Laptop 14", "No", "Yes"}},
        {{1, 0}, {"192.168.5.30", "camera-hall.lan", "44:47:CC:00:00:30", "Yes"}},
    };
    for (const auto& c : cases) {
        screen->tableView()->selectRow(c.row);
        auto* details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(nav->navigationBar()->titleText(), QStringLiteral("Wi-Fi"));
        EXPECT_TRUE(tabs->isTabBarHidden());
        auto* info = details->informationView();
        QStringList titles;
        for (auto* t : info->titleLabels())
            titles << t->text();
        EXPECT_EQ(titles, (QStringList{"IP Address", "Device Name", "Mac Address", "Connection Wi-Fi"}));
        EXPECT_EQ((QStringList{info->idLabel()->text(), info->nameLabel()->text(), info->macLabel()->text(),
                               info->connectionLabel()->text()}),
                  c.values);
        saveScreenshot(QStringLiteral("wifi-details"));
        ASSERT_TRUE(press(details->backButton()));
        EXPECT_EQ(nav->topViewController(), screen.data());
        EXPECT_FALSE(tabs->isTabBarHidden());
    }
}

TEST_F(WiFiSortingTest, ACameraVerdictMarksItsRowAndFillsItsDetailsWhenEverItComes) {
    const struct {
        const char* language;
        const char* mark;
        const char* heading;
        const char* signs;
        const char* none;
    } cases[] = {
        {"en", "likely camera", "Signs of a camera", "likely camera\n\u2022 answers RTSP on 554\n\u2022 ONVIF device",
         "no sign"},
        {"de", "wahrscheinlich eine Kamera", "Hinweise auf eine Kamera",
         "wahrscheinlich eine Kamera\n\u2022 antwortet auf RTSP an Port 554\n\u2022 ONVIF-Gerät", "kein Hinweis"},
    };
    const LanHost camera = host("192.168.5.30", "44:47:CC:00:00:30", "doorbell.lan");
    const LanHost printer = host("192.168.5.31", "D0:37:45:00:00:31", "printer.lan");
    CameraVerdict likely;
    likely.score = CameraScore::likely;
    likely.reasons = {{"rtspAnswer", "554", "answers RTSP on %1"}, {"onvifDevice", "", "ONVIF device"}};
    for (const auto& c : cases) {
        Catalogue::setLanguage(QString::fromLatin1(c.language));
        show(nullptr);
        session().hostFound(camera);
        session().hostFound(printer);
        finishRun();
        // The details are open before the verdict has come: they fill in when it does.
        screen->tableView()->selectRow({1, 0});
        auto* details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
        ASSERT_NE(details, nullptr);
        EXPECT_TRUE(details->signsHeading()->isHidden());
        session().cameraVerdict(camera, likely);
        session().cameraVerdict(printer, CameraVerdict{});
        EXPECT_FALSE(details->signsHeading()->isHidden());
        EXPECT_EQ(details->signsHeading()->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(details->signsLabel()->text(), QString::fromUtf8(c.signs));
        saveScreenshot(QStringLiteral("wifi-details-camera-%1").arg(QLatin1String(c.language)));
        ASSERT_TRUE(press(details->backButton()));
        advance(0.5);

        // In the list only the camera carries the mark, also for a screen reader.
        std::vector<QString> marks;
        for (const Row& row : rows())
            marks.push_back(row.cameraMark);
        EXPECT_EQ(marks, (std::vector<QString>{QString::fromUtf8(c.mark), QString()}));
        auto* cell = static_cast<WiFiTableViewCell*>(screen->tableView()->cellForRow({1, 0}));
        EXPECT_TRUE(cell->accessibleName().endsWith(QString::fromUtf8(c.mark)));
        saveScreenshot(QStringLiteral("wifi-camera-%1").arg(QLatin1String(c.language)));

        // The scan's history keeps why the camera looked like one; the printer has nothing.
        for (const SaveWifi& stored : storedHosts())
            EXPECT_EQ(stored.cameraScannerWifi,
                      stored.ipScannerWifi == camera.ip ? std::optional(likely.storedText()) : std::nullopt)
                << stored.ipScannerWifi.value_or(QString()).toStdString();

        // Opened again, the details show the verdict at once; the printer's says there is no sign.
        for (const auto& [row, signs] :
             {std::pair{ui::IndexPath{1, 0}, c.signs}, std::pair{ui::IndexPath{1, 1}, c.none}}) {
            screen->tableView()->selectRow(row);
            details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
            ASSERT_NE(details, nullptr);
            EXPECT_EQ(details->signsLabel()->text(), QString::fromUtf8(signs));
            ASSERT_TRUE(press(details->backButton()));
        }
        window.reset();
    }
}

TEST_F(WiFiSortingTest, AnUnnamedHostIsShownByItsMakerInTheRowAndTheDetails) {
    show(nullptr);
    LanHost plug = host("192.168.1.40", "50:C7:BF:00:00:40");
    plug.brand = QStringLiteral("TP-LINK TECHNOLOGIES CO.,LTD.");
    LanHost named = host("192.168.1.41", "24:0A:C4:00:00:41", "esp-cam.lan");
    named.brand = QStringLiteral("Espressif Inc.");
    session().hostFound(plug);
    session().hostFound(named);
    session().hostFound(host("192.168.1.42", "02:00:00:00:00:42")); // a random address: no maker
    finishRun();
    QStringList names;
    for (const Row& row : rows())
        names << row.name;
    EXPECT_EQ(names, (QStringList{"TP-LINK TECHNOLOGIES CO.,LTD. device", "esp-cam.lan", "UNKNOWN"}));
    screen->tableView()->selectRow(ui::IndexPath{1, 0});
    auto* details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->informationView()->nameLabel()->text(), "TP-LINK TECHNOLOGIES CO.,LTD. device");
}

TEST_F(WiFiSortingTest, TheFinishedScanIsSavedWithItsNetworkGatewayAndMakers) {
    auto dialog = std::make_shared<RecordingSaveFileDialog>();
    dialog->answer = tempDir->filePath(QStringLiteral("wifi.pdf"));
    show(nullptr);
    screen->setReporting(dialog);
    LanHost gateway = host("192.168.5.1", "dc:a6:32:00:00:01", "router.lan", false, true);
    gateway.brand = QStringLiteral("Raspberry Pi Trading");
    LanHost camera = host("192.168.5.30", "44:47:CC:00:00:30", "doorbell.lan");
    camera.brand = QStringLiteral("Hangzhou Hikvision");
    session().hostFound(gateway);
    session().hostFound(camera);
    EXPECT_EQ(screen->report(), nullptr) << "no report while the run lasts";
    finishRun();
    ASSERT_NE(screen->report(), nullptr);
    ReportBar* bar = screen->report()->bar();
    EXPECT_LE(screen->tableView()->geometry().bottom(), bar->geometry().top());
    ASSERT_TRUE(press(bar->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return bar->statusLabel()->text().startsWith("Report saved"); }, 30000))
        << bar->statusLabel()->text().toStdString();

    const QJsonObject scan = lumivex::testing::readReportJson(tempDir->filePath(QStringLiteral("wifi.json")))
                                 .value("scans")
                                 .toArray()
                                 .at(0)
                                 .toObject();
    EXPECT_EQ(scan.value("dateUtc").toString(), session().dateScan().toUTC().toString(Qt::ISODateWithMs));
    EXPECT_EQ(scan.value("subnet").toString(), "192.168.5.0/24");
    EXPECT_EQ(scan.value("recorded").toObject().value("gatewayMac").toString(), "DC:A6:32:00:00:01");
    EXPECT_TRUE(scan.value("recorded").toObject().value("position").isNull()) << "no position was known";
    QStringList hosts;
    for (const QJsonValue& value : scan.value("hosts").toArray())
        hosts << value.toObject().value("name").toString() + " / " + value.toObject().value("maker").toString();
    EXPECT_EQ(hosts, (QStringList{"router.lan / Raspberry Pi Trading", "doorbell.lan / Hangzhou Hikvision"}));
}

TEST_F(WiFiSortingTest, AScanThatFoundNothingHasNothingToReport) {
    auto dialog = std::make_shared<RecordingSaveFileDialog>();
    show(nullptr);
    screen->setReporting(dialog);
    finishRun();
    ASSERT_NE(screen->report(), nullptr);
    ReportBar* bar = screen->report()->bar();
    ASSERT_TRUE(press(bar->saveButton()));
    ASSERT_TRUE(waitUntil([&] { return !bar->statusLabel()->isHidden(); }, 30000));
    EXPECT_EQ(bar->statusLabel()->text(), "There is nothing to report yet: this scan has stored nothing.");
    EXPECT_TRUE(dialog->requests.isEmpty());
}

} // namespace
