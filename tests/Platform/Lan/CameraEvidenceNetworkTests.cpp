// Camera evidence gathered from hosts in a namespace network that answer like cameras (RTSP,
// ONVIF WS-Discovery, mDNS, SSDP) or like other devices, and from hosts that answer nothing.
// Every probe runs inside the test network's scanner namespace.
#include "TestLan.h"

#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/LanScanner.h"
#include "Support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <map>

using namespace lumivex;
using lumivex::testing::InNamespace;
using lumivex::testing::TestLan;

namespace {

struct Sweep final : LanScannerListener {
    std::vector<LanHost> hosts;
    bool ended = false;
    void hostFound(const LanHost& host) override { hosts.push_back(host); }
    void sweepFinished(LanSweepStatus) override { ended = true; }
    void sweepFailed(const Error&) override { ended = true; }
};

struct Verdicts final : CameraEvidenceListener {
    std::map<QString, CameraVerdict> verdicts; // by address
    std::map<QString, Error> failures;
    bool offMainThread = false;
    void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) override {
        offMainThread |= !Scheduler::main().isMainThread();
        verdicts.emplace(host.ip.value_or(QString()), verdict);
    }
    void cameraEvidenceFailed(const LanHost& host, const Error& error) override {
        offMainThread |= !Scheduler::main().isMainThread();
        failures.emplace(host.ip.value_or(QString()), error);
    }
};

struct Expected {
    CameraScore score;
    QStringList reasons;
};

class CameraEvidenceNetworkTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        if (const QString reason = TestLan::unavailableReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        auto loaded = CameraRules::load(CameraRules::bundledPath());
        ASSERT_TRUE(loaded) << loaded.error().description().toStdString();
        rules = std::make_shared<const CameraRules>(*loaded);
        // A small home network: two cameras that say so in different ways, a camera that only
        // UPnP and an unanswering RTSP port give away, a printer, a laptop whose firewall answers
        // nothing at all, and the router, which refuses every camera port.
        lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
            {.role = "router", .address = "192.168.82.1/24", .mac = "DC:A6:32:00:00:01"},
            {.role = "scanner", .address = "192.168.82.2/24", .mac = "F0:18:98:00:00:02"},
            {.role = "host",
             .address = "192.168.82.10/24",
             .mac = "44:47:CC:00:00:0A",
             .tcp = "80,8000",
             .rtsp = "554",
             .onvif = true,
             .mdnsServices = {"_rtsp._tcp"}},
            {.role = "host",
             .address = "192.168.82.11/24",
             .mac = "5A:11:22:33:44:0B",
             .mdnsServices = {"_hap._tcp;ci=17"}},
            {.role = "host",
             .address = "192.168.82.12/24",
             .mac = "D0:37:45:00:00:0C",
             .tcp = "554",
             .upnp = "urn:schemas-upnp-org:device:DigitalSecurityCamera:1"},
            {.role = "host",
             .address = "192.168.82.13/24",
             .mac = "D0:37:45:00:00:0D",
             .tcp = "80,8080",
             .mdnsServices = {"_hap._tcp;ci=5"},
             .upnp = "urn:schemas-upnp-org:device:Printer:1"},
            {.role = "host", .address = "192.168.82.14/24", .mac = "F0:18:98:00:00:0E", .mute = true},
        });
        ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    }

    const std::map<QString, Expected> expected{
        {"192.168.82.1", {CameraScore::noSign, {}}},
        {"192.168.82.10",
         {CameraScore::likely,
          {"answers RTSP on 554", "ONVIF device", "announces the camera service _rtsp._tcp",
           "camera maker: Hangzhou Hikvision Digital Technology Co.,Ltd.", "camera port 8000 open"}}},
        {"192.168.82.11", {CameraScore::likely, {"HomeKit camera"}}},
        {"192.168.82.12", {CameraScore::likely, {"UPnP camera: DigitalSecurityCamera", "RTSP port 554 open"}}},
        {"192.168.82.13", {CameraScore::noSign, {}}},
        {"192.168.82.14", {CameraScore::noSign, {}}},
    };

    std::shared_ptr<const CameraRules> rules;
    std::unique_ptr<TestLan> lan;
};

TEST_F(CameraEvidenceNetworkTest, TellsCamerasFromOtherHostsWithAFewPacketsEach) {
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    Sweep sweep;
    LanSweepOptions options;
    options.interfaceName = QStringLiteral("eth0");
    options.lookUpNames = false;
    LanScanner scanner(sweep, options);
    scanner.start();
    ASSERT_TRUE(waitUntil([&] { return sweep.ended; }, 20000));
    ASSERT_EQ(sweep.hosts.size(), expected.size() + 1); // and this machine

    const auto sentBefore = lan->scannerSentPackets();
    ASSERT_TRUE(sentBefore);
    Verdicts verdicts;
    CameraEvidenceGatherer gatherer(verdicts, rules, {.interfaceName = QStringLiteral("eth0")});
    for (const LanHost& host : sweep.hosts)
        EXPECT_EQ(gatherer.examine(host), !host.isLocalDevice) << host.ip->toStdString();
    EXPECT_EQ(gatherer.pending(), expected.size());
    ASSERT_TRUE(waitUntil([&] { return gatherer.pending() == 0; }, 20000));
    const auto sentAfter = lan->scannerSentPackets();

    EXPECT_TRUE(verdicts.failures.empty());
    EXPECT_FALSE(verdicts.offMainThread);
    ASSERT_EQ(verdicts.verdicts.size(), expected.size());
    for (const auto& [ip, e] : expected) {
        const CameraVerdict& verdict = verdicts.verdicts[ip];
        EXPECT_EQ(verdict.score, e.score) << ip.toStdString() << " (" << verdict.points << " points)";
        EXPECT_EQ(verdict.reasonTexts(), e.reasons) << ip.toStdString();
    }
    // The group queries once, then per host a connection attempt to each port (one packet where
    // it is closed or silent, a handshake, an RTSP request and a close where it is open: 75 in
    // all here), and the address look-ups around them. Retries or a second round would show.
    const std::size_t perHost = 2 * rules->ports().size() + 4;
    EXPECT_LE(*sentAfter - *sentBefore, expected.size() * perHost + 3);
}

TEST_F(CameraEvidenceNetworkTest, ProbesOnlyHostsOfTheSweptNetwork) {
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    Verdicts verdicts;
    CameraEvidenceGatherer gatherer(verdicts, rules, {.interfaceName = QStringLiteral("eth0")});
    LanHost self{.ip = QStringLiteral("192.168.82.2"), .isLocalDevice = true};
    EXPECT_FALSE(gatherer.examine(self));
    EXPECT_FALSE(gatherer.examine(LanHost{.ip = QStringLiteral("203.0.113.7")})); // not a private address
    EXPECT_FALSE(gatherer.examine(LanHost{}));                                    // no address at all
    // Private, but elsewhere (the scanner's default route would carry it to the router), and this
    // machine's own address in a record that does not say so.
    EXPECT_TRUE(gatherer.examine(LanHost{.ip = QStringLiteral("10.1.2.3")}));
    EXPECT_TRUE(gatherer.examine(LanHost{.ip = QStringLiteral("192.168.82.2")}));
    EXPECT_FALSE(gatherer.examine(LanHost{.ip = QStringLiteral("10.1.2.3")})); // once is enough
    ASSERT_TRUE(waitUntil([&] { return gatherer.pending() == 0; }, 10000));
    EXPECT_TRUE(verdicts.verdicts.empty());
    ASSERT_EQ(verdicts.failures.size(), 2u);
    for (const auto& [ip, error] : verdicts.failures)
        EXPECT_TRUE(error.is(CameraEvidenceReason::notOnSubnet)) << ip.toStdString();
}

TEST_F(CameraEvidenceNetworkTest, TheCommandLineGivesEachHostItsVerdict) {
    QProcess cli;
    cli.start(QStringLiteral("ip"),
              {QStringLiteral("netns"), QStringLiteral("exec"), lan->scannerNamespace(),
               QStringLiteral(LUMIVEX_SCAN_BINARY), QStringLiteral("lan"), QStringLiteral("--json"),
               QStringLiteral("--no-names"), QStringLiteral("--interface"), QStringLiteral("eth0")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    std::map<QString, QJsonValue> cameras;
    for (const QByteArray& line : cli.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject host = QJsonDocument::fromJson(line).object();
        ASSERT_TRUE(host.contains(QStringLiteral("camera"))) << line.toStdString();
        cameras[host[QStringLiteral("ip")].toString()] = host[QStringLiteral("camera")];
    }
    EXPECT_TRUE(cameras[QStringLiteral("192.168.82.2")].isNull()); // this machine is not judged
    ASSERT_EQ(cameras.size(), expected.size() + 1);
    for (const auto& [ip, e] : expected) {
        const QJsonObject camera = cameras[ip].toObject();
        EXPECT_EQ(camera[QStringLiteral("score")].toString(), CameraVerdict::scoreText(e.score)) << ip.toStdString();
        QStringList reasons;
        for (const QJsonValue& reason : camera[QStringLiteral("reasons")].toArray())
            reasons << reason.toString();
        EXPECT_EQ(reasons, e.reasons) << ip.toStdString();
    }
}

} // namespace
