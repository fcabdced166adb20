// The Wi-Fi scan session without a screen: fed as the scanner and the camera evidence report,
// on the virtual clock, with a store in a temporary folder. What the screen is told, in order,
// and what the store keeps.
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/StoreReason.h"
#include "Manager/Scan/WiFiScanSession.h"
#include "Support/LanHosts.h"
#include "Support/SmallDisk.h"
#include "Support/TestSupport.h"

#include <QStringList>

using namespace lumivex;

namespace {

constexpr auto host = lumivex::testing::lanHost;

// Writes down every event as one line.
struct Recorder final : WiFiScanSessionListener {
    QStringList events;
    static QString of(const WiFiData& h) {
        return QStringLiteral("%1 %2 %3")
            .arg(h.name, h.ip.value_or(QStringLiteral("-")),
                 h.isTracked.value_or(false) ? QStringLiteral("own") : QStringLiteral("other"));
    }
    void hostListed(const WiFiData& h) override { events << QStringLiteral("listed ") + of(h); }
    void hostUpdated(const WiFiData& h) override { events << QStringLiteral("updated ") + of(h); }
    void newMarksKnown() override { events << QStringLiteral("marks"); }
    void verdictReached(const WiFiData& h, const CameraVerdict& v) override {
        events << QStringLiteral("verdict ") + of(h) + u' ' + CameraVerdict::scoreText(v.score);
    }
    void scanFailed(const Error& e) override {
        events << QStringLiteral("failed ") + (e.is(LanScanReason::notLocalNetwork) ? "not local" : "other");
    }
    void evidenceUnavailable(const Error&) override { events << QStringLiteral("no evidence"); }
    // Only a failure is written down: each listener is told the current status at once.
    void historyStatusChanged(const Status& s) override {
        if (!s)
            events << QStringLiteral("history not kept") +
                          (s.error().is(StoreReason::diskFull) ? QStringLiteral(": disk full") : QString());
    }
    void sweepEnded(const LanSweepStatus& s) override {
        events << QStringLiteral("ended") + (s.clientIsolation ? QStringLiteral(" isolated") : QString());
    }
};

class WiFiScanSessionTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
    }
    void TearDown() override {
        session.reset();
        clock->runPending();
        clock->drainBackground();
        clock->runPending();
        store.reset();
        VirtualClockTest::TearDown();
    }

    // A session that sweeps nothing itself: the test reports its hosts.
    void start(WiFiScanSession::EvidenceFactory evidence = {}, QDateTime date = QDateTime::currentDateTime()) {
        WiFiScanSession::Names names{[] { return QStringLiteral("Router"); }, [] { return QStringLiteral("UNKNOWN"); },
                                     QStringLiteral("Test Laptop 14")};
        session = std::make_unique<WiFiScanSession>(
            *store, *clock, [](LanScannerListener&) { return std::unique_ptr<LanScanner>(); }, std::move(names),
            std::move(evidence), std::move(date));
        session->setListener(&recorder);
        session->startSweep();
    }
    // "name ip own/other" of every stored record, sorted.
    QStringList stored() {
        std::optional<std::vector<SaveWifi>> records;
        store->fetchWiFiHistory([&](Result<std::vector<SaveWifi>> r) { records = r.valueOr({}); });
        EXPECT_TRUE(waitUntil([&] { return records.has_value(); }));
        QStringList out;
        for (const SaveWifi& r : *records)
            out << QStringLiteral("%1 %2 %3%4")
                       .arg(r.nameScanner.value_or(QStringLiteral("-")), r.ipScannerWifi.value_or(QStringLiteral("-")),
                            r.isTracked ? QStringLiteral("own") : QStringLiteral("other"),
                            r.cameraScannerWifi ? QStringLiteral(" camera") : QString());
        out.sort();
        return out;
    }

    std::unique_ptr<CoreDataManager> store;
    std::unique_ptr<WiFiScanSession> session;
    Recorder recorder;
};

TEST_F(WiFiScanSessionTest, EachHostIsSortedStoredAndToldOnceThenUpdatedWhereItIs) {
    start();
    EXPECT_TRUE(console->contains(QStringLiteral("Сканирование началось.")));
    session->hostFound(host("192.168.5.1", "DC:A6:32:00:00:01", std::nullopt, false, true));
    session->hostFound(host("192.168.5.20", "F0:18:98:00:00:02", std::nullopt, true));
    session->hostFound(host("192.168.5.30", "44:47:CC:00:00:30"));
    // A later sweep (back from a host's details) reports the camera again, with a name and a
    // new address: the same host by its hardware address.
    session->startSweep();
    session->hostFound(host("192.168.5.31", "44:47:CC:00:00:30", QStringLiteral("cam.lan")));
    // Only the first own device's address (the router's here) is taken for a duplicate.
    session->hostFound(host("192.168.5.20", "AA:00:00:00:00:01", QStringLiteral("twin")));

    EXPECT_EQ(recorder.events, (QStringList{"listed Router 192.168.5.1 own", "listed Test Laptop 14 192.168.5.20 own",
                                            "listed UNKNOWN 192.168.5.30 other", "updated cam.lan 192.168.5.31 other",
                                            "listed twin 192.168.5.20 other"}));
    ASSERT_EQ(session->deviceWifi().size(), 2u);
    ASSERT_EQ(session->deviceWifiUnknown().size(), 2u);
    EXPECT_EQ(session->deviceWifiUnknown()[0].name, QStringLiteral("cam.lan"));
    // Stored when first listed, under the name it had then; never twice.
    EXPECT_EQ(stored(), (QStringList{"Router 192.168.5.1 own", "Test Laptop 14 192.168.5.20 own",
                                     "UNKNOWN 192.168.5.30 other", "twin 192.168.5.20 other"}))
        << stored().join(" | ").toStdString();
}

// The disk fills during the sweep: the hosts are listed all the same, the screen is told that
// the history is not kept, and once there is room the store's own retry writes every host.
TEST_F(WiFiScanSessionTest, AFullDiskIsToldAndTheSweepGoesOn) {
    lumivex::testing::SmallDisk disk(tempDir->filePath(QStringLiteral("disk")));
    if (!disk.isMounted()) GTEST_SKIP() << disk.problem().toStdString();
    store = std::make_unique<CoreDataManager>(disk.path(QStringLiteral("Korvanta.sqlite")));
    ASSERT_TRUE(store->loadStore());
    start();
    session->hostFound(host("192.168.5.1", "DC:A6:32:00:00:01", std::nullopt, false, true));
    ASSERT_TRUE(disk.fill());
    session->hostFound(host("192.168.5.30", "44:47:CC:00:00:30"));
    session->hostFound(host("192.168.5.31", "44:47:CC:00:00:31"));

    EXPECT_EQ(recorder.events, (QStringList{"listed Router 192.168.5.1 own", "history not kept: disk full",
                                            "listed UNKNOWN 192.168.5.30 other", "listed UNKNOWN 192.168.5.31 other"}));
    EXPECT_EQ(session->deviceWifiUnknown().size(), 2u);

    disk.empty();
    advance(CoreDataManager::retrySeconds);
    EXPECT_TRUE(store->historyStatus().value());
    EXPECT_EQ(stored(),
              (QStringList{"Router 192.168.5.1 own", "UNKNOWN 192.168.5.30 other", "UNKNOWN 192.168.5.31 other"}))
        << stored().join(" | ").toStdString();
    // The store lets go of its file before its disk goes.
    session.reset();
    clock->drainBackground();
    clock->runPending();
    store.reset();
}

TEST_F(WiFiScanSessionTest, HostsMissingFromThePreviousScanOfTheNetworkAreNew) {
    const QDateTime before = QDateTime::currentDateTime().addDays(-1);
    const QString network = QStringLiteral("192.168.5.0/24");
    store->saveWiFiRecord(QStringLiteral("192.168.5.1"), {}, true, before, QStringLiteral("DC:A6:32:00:00:01"),
                          network);
    // Another network's scan after it says nothing about this one.
    store->saveWiFiRecord(QStringLiteral("10.0.0.9"), {}, false, before.addSecs(60),
                          QStringLiteral("44:47:CC:00:00:30"), QStringLiteral("10.0.0.0/24"));
    start();
    session->hostFound(host("192.168.5.1", "DC:A6:32:00:00:01", std::nullopt, false, true));
    session->hostFound(host("192.168.5.30", "44:47:CC:00:00:30"));
    // The previous scan is read off the main thread: nothing is new until it is in.
    EXPECT_FALSE(session->isNew(session->deviceWifiUnknown().at(0)));
    ASSERT_TRUE(waitUntil([&] { return recorder.events.contains(QStringLiteral("marks")); }));
    EXPECT_FALSE(session->isNew(session->deviceWifi().at(0)));
    EXPECT_TRUE(session->isNew(session->deviceWifiUnknown().at(0)));
}

TEST_F(WiFiScanSessionTest, ANetworkNeverScannedBeforeMarksNothingNew) {
    start();
    session->hostFound(host("192.168.7.30", "44:47:CC:00:00:30"));
    ASSERT_TRUE(waitUntil([&] { return recorder.events.contains(QStringLiteral("marks")); }));
    EXPECT_FALSE(session->isNew(session->deviceWifiUnknown().at(0)));
}

TEST_F(WiFiScanSessionTest, AVerdictIsKeptToldAndStoredWithItsHost) {
    start();
    const LanHost camera = host("192.168.5.30", "44:47:CC:00:00:30", QStringLiteral("doorbell.lan"));
    const LanHost printer = host("192.168.5.31", "D0:37:45:00:00:31", QStringLiteral("printer.lan"));
    session->hostFound(camera);
    session->hostFound(printer);
    CameraVerdict likely;
    likely.score = CameraScore::likely;
    likely.reasons = {{"rtspAnswer", "554", "answers RTSP on %1"}};
    session->cameraVerdict(camera, likely);
    session->cameraVerdict(printer, CameraVerdict{});
    // A verdict on a host the scan never listed changes nothing that is shown.
    session->cameraVerdict(host("192.168.5.99", "00:11:22:33:44:55"), likely);
    clock->runPending();

    EXPECT_EQ(recorder.events.filter(QStringLiteral("verdict")),
              (QStringList{"verdict doorbell.lan 192.168.5.30 other likely camera",
                           "verdict printer.lan 192.168.5.31 other no sign"}));
    ASSERT_NE(session->cameraVerdictOf(session->deviceWifiUnknown()[0]), nullptr);
    EXPECT_EQ(session->cameraVerdictOf(session->deviceWifiUnknown()[0])->score, CameraScore::likely);
    EXPECT_EQ(session->cameraVerdictOf(session->deviceWifiUnknown()[1])->score, CameraScore::noSign);
    // The history keeps why the camera looked like one; "no sign" is not written.
    EXPECT_EQ(stored(), (QStringList{"doorbell.lan 192.168.5.30 other camera", "printer.lan 192.168.5.31 other"}));
    EXPECT_EQ(session->pendingCameraVerdicts(), 0u);
}

TEST_F(WiFiScanSessionTest, FailuresAreToldWithTheirReasonAndTheListStays) {
    struct Case {
        const char* what;
        std::function<void(WiFiScanSession&)> report;
        QString event;
    };
    const Case cases[] = {
        {"not a private network",
         [](WiFiScanSession& s) { s.sweepFailed(Error::make(LanScanReason::notLocalNetwork, "console")); },
         "failed not local"},
        {"no interface", [](WiFiScanSession& s) { s.sweepFailed(Error::make(LanScanReason::noInterface, "console")); },
         "failed other"},
        {"only the router answered",
         [](WiFiScanSession& s) { s.sweepFinished(LanSweepStatus{.truncated = false, .clientIsolation = true}); },
         "ended isolated"},
        {"a host cannot be examined",
         [](WiFiScanSession& s) { s.cameraEvidenceFailed(host("192.168.5.1", "DC:A6:32:00:00:01"), Error{}); },
         "no evidence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.events.clear();
        start();
        session->hostFound(host("192.168.5.1", "DC:A6:32:00:00:01", std::nullopt, false, true));
        c.report(*session);
        EXPECT_EQ(recorder.events, (QStringList{"listed Router 192.168.5.1 own", c.event}))
            << recorder.events.join(" | ").toStdString();
        EXPECT_EQ(session->deviceWifi().size(), 1u);
    }
}

TEST_F(WiFiScanSessionTest, CameraEvidenceThatCannotBeMadeIsSaidOnceAndHostsAreListedAllTheSame) {
    int made = 0;
    start([&made](CameraEvidenceListener&) -> Result<std::unique_ptr<CameraEvidenceGatherer>> {
        ++made;
        return Error::make(LanScanReason::socketError, QStringLiteral("rules unreadable"));
    });
    session->hostFound(host("192.168.5.30", "44:47:CC:00:00:30"));
    session->hostFound(host("192.168.5.31", "44:47:CC:00:00:31"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(recorder.events.count(QStringLiteral("no evidence")), 1);
    EXPECT_EQ(console->lines().filter(QStringLiteral("Camera evidence error: ")).size(), 1);
    EXPECT_EQ(session->deviceWifiUnknown().size(), 2u);
}

TEST_F(WiFiScanSessionTest, AnAnswerFromTheStoreAfterTheSessionIsGoneIsDropped) {
    store->saveWiFiRecord(QStringLiteral("192.168.5.1"), {}, true, QDateTime::currentDateTime().addDays(-1),
                          QStringLiteral("DC:A6:32:00:00:01"), QStringLiteral("192.168.5.0/24"));
    start();
    session->hostFound(host("192.168.5.30", "44:47:CC:00:00:30"));                     // asks for the previous scan
    session->cameraEvidenceFailed(host("192.168.5.30", "44:47:CC:00:00:30"), Error{}); // queues a tidy-up
    session.reset();
    clock->drainBackground();
    clock->runPending();
    EXPECT_FALSE(recorder.events.contains(QStringLiteral("marks")));
}

} // namespace
