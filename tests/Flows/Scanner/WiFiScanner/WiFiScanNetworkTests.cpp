// The Wi-Fi scan screen and lumivex-scan sweeping small networks made of namespaces that each
// test builds and removes. Every probe stays inside them: the test's thread (and so the
// scanner's worker) lives in the scanner's namespace.
#include "TestLan.h"
#include "WiFiScreenFixture.h"

#include "Manager/CoreData/WiFiHostIdentity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>

#include <map>

using namespace lumivex;
using lumivex::testing::InNamespace;
using lumivex::testing::TestLan;

namespace {

const QString favorite = QStringLiteral("Favorite devices");
const QString suspicious = QStringLiteral("Suspicious devices:");

class WiFiScanNetworkTest : public lumivex::testing::WiFiScreenFixture {
  protected:
    void SetUp() override {
        WiFiScreenFixture::SetUp();
        if (const QString reason = TestLan::unavailableReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }
    void TearDown() override {
        WiFiScreenFixture::TearDown();
        inside.reset();
        lan.reset();
    }

    void build(const std::vector<TestLan::Machine>& machines) {
        lan = std::make_unique<TestLan>(machines);
        ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
        inside = std::make_unique<InNamespace>(lan->scannerNamespace());
        ASSERT_TRUE(inside->entered());
    }

    // The app's scanner (the interface of the default route unless named), asking the test
    // network's name server.
    WiFiScanSession::ScannerFactory scanner(const QString& interfaceName = {}) {
        return [this, interfaceName](LanScannerListener& listener) {
            LanSweepOptions options;
            options.interfaceName = interfaceName;
            options.resolvConf = lan->resolvConf();
            return std::make_unique<LanScanner>(listener, options);
        };
    }

    // The app's camera evidence: the rules it ships, on the sweep's interface.
    static WiFiScanSession::EvidenceFactory evidence() {
        return [](CameraEvidenceListener& listener) -> Result<std::unique_ptr<CameraEvidenceGatherer>> {
            auto rules = CameraRules::load(CameraRules::bundledPath());
            if (!rules) return rules.error();
            return std::make_unique<CameraEvidenceGatherer>(listener,
                                                            std::make_shared<const CameraRules>(std::move(*rules)));
        };
    }

    // The sweep runs in real time; the run's end comes once it is over, as it would for a
    // person watching the count.
    void scanToTheEnd() {
        ASSERT_TRUE(waitUntil([&] { return session().lanScanner() && !session().lanScanner()->isRunning(); }, 30000));
        finishRun();
        ASSERT_FALSE(screen->isScanning());
    }

    std::unique_ptr<TestLan> lan;
    std::unique_ptr<InNamespace> inside;
};

TEST_F(WiFiScanNetworkTest, AHomeNetworkIsSortedMarkedStoredAndNotDoubledOnReturn) {
    build({
        {.role = "router", .address = "192.168.0.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.0.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.168.0.10/24", .mac = "44:47:CC:00:00:0A", .dns = "camera-hall.lan"},
        {.role = "host", .address = "192.168.0.11/24", .mac = "D0:37:45:00:00:0B", .dns = "printer.lan"},
        {.role = "host", .address = "192.168.0.12/24", .mac = "5A:11:22:33:44:0C"},
    });
    // The last visit: the router, this machine and the printer were there, the camera and
    // the unnamed host were not.
    const QDateTime before = QDateTime::currentDateTime().addDays(-2);
    for (const auto& [ip, mac] : std::vector<std::pair<QString, QString>>{{"192.168.0.1", "DC:A6:32:00:00:01"},
                                                                          {"192.168.0.2", "F0:18:98:00:00:02"},
                                                                          {"192.168.0.11", "d0:37:45:00:00:0b"}})
        store->saveWiFiRecord(ip, QStringLiteral("x"), false, before, mac, QStringLiteral("192.168.0.0/24"));
    // Another network's scan after it changes nothing.
    store->saveWiFiRecord(QStringLiteral("192.168.0.10"), {}, false, before.addSecs(60),
                          QStringLiteral("44:47:CC:00:00:0A"), QStringLiteral("10.9.0.0/24"));

    show(scanner());
    scanToTheEnd();
    saveScreenshot(QStringLiteral("wifi-home"));
    const std::vector<Row> expected = {
        {favorite, "Router", "IP: 192.168.0.1", false},
        {favorite, "Test Laptop 14", "IP: 192.168.0.2", false},
        {suspicious, "camera-hall.lan", "IP: 192.168.0.10", true},
        {suspicious, "printer.lan", "IP: 192.168.0.11", false},
        {suspicious, "UNKNOWN", "IP: 192.168.0.12", true},
    };
    auto sorted = [](std::vector<Row> rows) {
        // Within a group the list keeps the order of the reports, which the network decides.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::tie(b.section, a.detail) < std::tie(a.section, b.detail);
        });
        return rows;
    };
    EXPECT_EQ(sorted(rows()), sorted(expected));

    auto thisScan = [&] {
        std::map<QString, SaveWifi> records;
        for (const auto& r : storedHosts())
            if (r.networkScannerWifi == QStringLiteral("192.168.0.0/24") && r.nameScanner != QStringLiteral("x"))
                records[r.ipScannerWifi.value_or(QString())] = r;
        return records;
    };
    const auto stored = thisScan();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_TRUE(stored.at("192.168.0.1").isTracked);
    EXPECT_TRUE(stored.at("192.168.0.2").isTracked);
    EXPECT_FALSE(stored.at("192.168.0.10").isTracked);
    EXPECT_EQ(stored.at("192.168.0.10").nameScanner, QStringLiteral("camera-hall.lan"));
    EXPECT_EQ(stored.at("192.168.0.10").macScannerWifi, QStringLiteral("44:47:CC:00:00:0A"));

    // Back from a host's details a new sweep runs; its hosts stay where they are.
    openDetailsAndComeBack({1, 0});
    ASSERT_TRUE(waitUntil([&] { return !session().lanScanner()->isRunning(); }, 30000));
    EXPECT_EQ(sorted(rows()), sorted(expected));
    EXPECT_EQ(thisScan().size(), 5u);
}

TEST_F(WiFiScanNetworkTest, ACameraIsMarkedOnceItsSignsAreInAndItsDetailsSayWhy) {
    build({
        {.role = "router", .address = "192.168.83.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.83.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host",
         .address = "192.168.83.10/24",
         .mac = "44:47:CC:00:00:0A",
         .dns = "doorbell.lan",
         .tcp = "80,8000",
         .rtsp = "554",
         .onvif = true},
        {.role = "host", .address = "192.168.83.11/24", .mac = "D0:37:45:00:00:0B", .dns = "printer.lan", .tcp = "80"},
    });
    show(scanner(), evidence());
    scanToTheEnd();
    // The verdicts come about a second after their hosts, mostly after the count has ended:
    // the list is shown at once and marked as they arrive.
    ASSERT_TRUE(waitUntil([&] { return session().pendingCameraVerdicts() == 0; }, 20000));
    clock->runPending();
    std::map<QString, QString> marks;
    ui::IndexPath cameraRow{-1, -1};
    for (int s = 0; s < screen->tableView()->numberOfSections(); ++s)
        for (int r = 0; r < screen->tableView()->numberOfRows(s); ++r) {
            auto* cell = static_cast<WiFiTableViewCell*>(screen->tableView()->cellForRow({s, r}));
            marks[cell->detail()] = cell->cameraMarkText();
            if (cell->name() == QStringLiteral("doorbell.lan")) cameraRow = {s, r};
        }
    EXPECT_EQ(marks, (std::map<QString, QString>{{"IP: 192.168.83.1", ""},
                                                 {"IP: 192.168.83.2", ""},
                                                 {"IP: 192.168.83.10", "likely camera"},
                                                 {"IP: 192.168.83.11", ""}}));
    saveScreenshot(QStringLiteral("wifi-camera-network"));

    ASSERT_EQ(cameraRow.section, 1);
    screen->tableView()->selectRow(cameraRow);
    auto* details = qobject_cast<DetailsWifiViewController*>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->signsHeading()->isHidden());
    const QStringList signs = details->signsLabel()->text().split(u'\n');
    ASSERT_FALSE(signs.isEmpty());
    EXPECT_EQ(signs.front(), QStringLiteral("likely camera"));
    EXPECT_TRUE(signs.contains(QStringLiteral("\u2022 answers RTSP on 554"))) << signs.join('|').toStdString();
    EXPECT_TRUE(signs.contains(QStringLiteral("\u2022 ONVIF device"))) << signs.join('|').toStdString();
}

TEST_F(WiFiScanNetworkTest, TheDefaultGatewayIsTheRouterWhereverItIs) {
    build({
        {.role = "router", .address = "10.0.0.138/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "10.0.0.20/24", .mac = "F0:18:98:00:00:02", .dns = "laptop.lan"},
        {.role = "host", .address = "10.0.0.1/24", .mac = "44:47:CC:00:00:01", .dns = "nas.lan"},
    });
    show(scanner());
    scanToTheEnd();
    std::vector<Row> shown = rows();
    std::sort(shown.begin(), shown.end(), [](const Row& a, const Row& b) { return a.detail < b.detail; });
    EXPECT_EQ(shown, (std::vector<Row>{{suspicious, "nas.lan", "IP: 10.0.0.1", false},
                                       {favorite, "Router", "IP: 10.0.0.138", false},
                                       {favorite, "laptop.lan", "IP: 10.0.0.20", false}}));
}

TEST_F(WiFiScanNetworkTest, AloneOnTheNetworkOnlyThisMachineIsListed) {
    build({{.role = "scanner", .address = "192.168.50.2/28", .mac = "F0:18:98:00:00:02"}});
    show(scanner(QStringLiteral("eth0")));
    scanToTheEnd();
    EXPECT_EQ(rows(), (std::vector<Row>{{favorite, "Test Laptop 14", "IP: 192.168.50.2", false}}));
    ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(storedHosts().size(), 1u);
    EXPECT_TRUE(screen->noticeLabel()->isHidden());
}

TEST_F(WiFiScanNetworkTest, WhenOnlyTheRouterAnswersTheUserLearnsTheNetworkMayHideDevices) {
    build({
        {.role = "router", .address = "192.168.60.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.60.2/24", .mac = "F0:18:98:00:00:02"},
    });
    show(scanner());
    scanToTheEnd();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_TRUE(screen->noticeLabel()->text().startsWith(QStringLiteral("Only the router answered:")));
}

TEST_F(WiFiScanNetworkTest, ANetworkThatIsNotPrivateIsNotSweptAndTheUserIsTold) {
    build({
        {.role = "router", .address = "192.0.2.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.0.2.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.0.2.10/24", .mac = "44:47:CC:00:00:0A"},
    });
    const auto sentBefore = lan->scannerSentPackets();
    ASSERT_TRUE(sentBefore);
    show(scanner());
    scanToTheEnd();
    saveScreenshot(QStringLiteral("wifi-not-private"));
    EXPECT_TRUE(console->lines().contains(
        QStringLiteral("Сканирование невозможно: устройство не подключено к локальной сети.")));
    EXPECT_FALSE(screen->noticeLabel()->isHidden());
    EXPECT_EQ(screen->noticeLabel()->text(),
              QStringLiteral("This network is not a private one (its addresses are public), so it is not scanned. "
                             "Connect to the local Wi-Fi you want to check, then try again."));
    EXPECT_EQ(rows(), std::vector<Row>{});
    EXPECT_TRUE(storedHosts().empty());
    EXPECT_EQ(lan->scannerSentPackets(), sentBefore);
}

TEST_F(WiFiScanNetworkTest, TheCommandLineSaysWhichHostsAreNewSinceTheStoredScan) {
    build({
        {.role = "router", .address = "192.168.0.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.0.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.168.0.10/24", .mac = "44:47:CC:00:00:0A"},
    });
    QTemporaryDir data;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    const QString storePath = data.filePath(QStringLiteral("lumivex/Korvanta.sqlite"));
    auto run = [&] {
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("ip"),
                      {QStringLiteral("netns"), QStringLiteral("exec"), lan->scannerNamespace(),
                       QStringLiteral(LUMIVEX_SCAN_BINARY), QStringLiteral("lan"), QStringLiteral("--json")});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        std::map<QString, bool> isNew;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
            const QJsonObject host = QJsonDocument::fromJson(line).object();
            if (host.isEmpty()) continue;
            EXPECT_TRUE(host.contains(QStringLiteral("isNew")));
            isNew[host.value(QStringLiteral("ip")).toString()] = host.value(QStringLiteral("isNew")).toBool();
        }
        return isNew;
    };
    // Without a stored scan nothing is new, and no store is made.
    EXPECT_EQ(run(),
              (std::map<QString, bool>{{"192.168.0.1", false}, {"192.168.0.2", false}, {"192.168.0.10", false}}));
    EXPECT_FALSE(QFileInfo::exists(storePath));
    {
        CoreDataManager earlier(storePath);
        for (const char* mac : {"DC:A6:32:00:00:01", "F0:18:98:00:00:02"})
            earlier.saveWiFiRecord(QStringLiteral("x"), {}, true, before, QString::fromLatin1(mac),
                                   QStringLiteral("192.168.0.0/24"));
    }
    EXPECT_EQ(run(), (std::map<QString, bool>{{"192.168.0.1", false}, {"192.168.0.2", false}, {"192.168.0.10", true}}));
}

} // namespace
