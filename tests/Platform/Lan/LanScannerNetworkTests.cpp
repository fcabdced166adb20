// Sweeps of small LANs made of network namespaces that each test builds and removes. The
// scanner only ever runs inside the test network's scanner namespace.
#include "TestLan.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/Lan/ArpProber.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/Lan/NameResolver.h"
#include "Support/TestSupport.h"

#include <net/if.h>
#include <poll.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <set>

using namespace lumivex;
using lumivex::testing::InNamespace;
using lumivex::testing::TestLan;
using lumivex::testing::WithoutRawSockets;

namespace {

class RecordingListener final : public LanScannerListener {
  public:
    std::vector<LanHost> hosts;
    int finished = 0;
    std::optional<LanSweepStatus> status;
    std::optional<Error> failure;
    bool offMainThread = false;

    void hostFound(const LanHost& host) override {
        offMainThread |= !Scheduler::main().isMainThread();
        hosts.push_back(host);
    }
    void sweepFinished(LanSweepStatus s) override {
        offMainThread |= !Scheduler::main().isMainThread();
        ++finished;
        status = s;
    }
    void sweepFailed(const Error& error) override {
        offMainThread |= !Scheduler::main().isMainThread();
        failure = error;
    }
    bool ended() const { return finished > 0 || failure.has_value(); }
    std::set<std::string> addresses() const {
        std::set<std::string> all;
        for (const LanHost& host : hosts)
            all.insert(host.ip.value_or(QString()).toStdString());
        return all;
    }
};

struct Expected {
    QString mac;
    std::optional<QString> brand;
    std::optional<QString> name;
    bool local = false;
};

// Hardware address blocks of real makers, as the IEEE registries in ieee-data name them:
// large (MA-L), medium (MA-M) and small (MA-S) blocks, the last two inside blocks that the
// registration authority holds itself.
const struct {
    const char* prefix;
    const char* maker;
} makerBlocks[] = {
    {"44:47:CC:00", "Hangzhou Hikvision Digital Technology Co.,Ltd."},
    {"D0:37:45:00", "TP-LINK TECHNOLOGIES CO.,LTD."},
    {"20:85:93:B0", "IOG Products LLC"},
    {"70:B3:D5:71", "2M Technology"},
    {"F0:18:98:00", "Apple, Inc."},
};

class LanScannerNetworkTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        if (const QString reason = TestLan::unavailableReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }

    // A home network: a router that runs the DNS server, this machine, 28 hosts of several
    // makers (three give their name by DNS, mDNS and NetBIOS), one with a randomised
    // address, one that also sprays bogus ARP replies, and silent addresses between them.
    void buildHomeNetwork() {
        std::vector<TestLan::Machine> machines;
        auto add = [&](const QString& role, int last, const QString& mac, Expected e, TestLan::Machine extra = {}) {
            extra.role = role;
            extra.address = QStringLiteral("192.168.77.%1/24").arg(last);
            extra.mac = mac;
            machines.push_back(extra);
            e.mac = mac;
            expected[QStringLiteral("192.168.77.%1").arg(last)] = e;
        };
        add("router", 1, "DC:A6:32:00:00:01", {{}, "Raspberry Pi Trading Ltd", "gateway.home.lan"},
            {.dns = "gateway.home.lan"});
        add("scanner", 2, "F0:18:98:00:00:02", {{}, "Apple, Inc.", "this-laptop.home.lan", true},
            {.dns = "this-laptop.home.lan"});
        for (int i = 0; i < 28; ++i) {
            const auto& block = makerBlocks[i % std::size(makerBlocks)];
            const QString mac = QStringLiteral("%1:%2:%3")
                                    .arg(QLatin1String(block.prefix))
                                    .arg(0x90 + i % 16, 2, 16, QLatin1Char('0'))
                                    .arg(i + 3, 2, 16, QLatin1Char('0'))
                                    .toUpper();
            TestLan::Machine extra;
            std::optional<QString> name;
            if (i == 0) name = extra.dns = QStringLiteral("camera-hall.home.lan");
            if (i == 1) extra.mdns = QStringLiteral("living-room-tv"), name = QStringLiteral("living-room-tv.local");
            if (i == 2) name = extra.netbios = QStringLiteral("OFFICE-PC");
            add("host", i + 3, mac, {{}, QString::fromLatin1(block.maker), name}, extra);
        }
        add("host", 40, "5A:11:22:33:44:28", {{}, std::nullopt, std::nullopt});
        add("host", 41, "D0:37:45:00:00:29", {{}, "TP-LINK TECHNOLOGIES CO.,LTD.", std::nullopt}, {.arpNoise = true});
        lan = std::make_unique<TestLan>(machines);
        ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    }

    LanSweepOptions options(const QString& interfaceName = QStringLiteral("eth0")) const {
        LanSweepOptions o;
        o.interfaceName = interfaceName;
        o.resolvConf = lan->resolvConf();
        return o;
    }

    LanSweepOptions withoutNames() const {
        LanSweepOptions o = options();
        o.lookUpNames = false;
        return o;
    }

    void expectWholeNetwork(const RecordingListener& listener, const LanSweepStatus& status = {}) {
        EXPECT_FALSE(listener.failure) << listener.failure->message.toStdString();
        EXPECT_EQ(listener.finished, 1);
        EXPECT_EQ(listener.status, status);
        EXPECT_FALSE(listener.offMainThread);
        std::map<QString, int> seen;
        for (const LanHost& host : listener.hosts) {
            ASSERT_TRUE(host.ip);
            const QString ip = *host.ip;
            ++seen[ip];
            const auto it = expected.find(ip);
            if (it == expected.end()) {
                ADD_FAILURE() << "reported a host that is not there: " << ip.toStdString();
                continue;
            }
            EXPECT_EQ(host.mac, it->second.mac) << ip.toStdString();
            EXPECT_EQ(host.mask, QStringLiteral("255.255.255.0")) << ip.toStdString();
            EXPECT_EQ(host.brand, it->second.brand) << ip.toStdString();
            EXPECT_EQ(host.name, it->second.name) << ip.toStdString();
            EXPECT_EQ(host.isLocalDevice, it->second.local) << ip.toStdString();
        }
        for (const auto& [ip, e] : expected)
            EXPECT_EQ(seen[ip], 1) << "times reported: " << ip.toStdString();
    }

    // One sweep in the scanner's namespace, to its end.
    void sweep(RecordingListener& listener, const LanSweepOptions& o, int realTimeoutMs = 20000) {
        InNamespace inside(lan->scannerNamespace());
        ASSERT_TRUE(inside.entered());
        LanScanner scanner(listener, o);
        scanner.start();
        ASSERT_TRUE(waitUntil([&] { return listener.ended(); }, realTimeoutMs));
        EXPECT_FALSE(listener.failure) << listener.failure->description().toStdString();
    }

    std::unique_ptr<TestLan> lan;
    std::map<QString, Expected> expected;
};

TEST_F(LanScannerNetworkTest, RefusesANetworkThatIsNotPrivateWithoutSendingAnything) {
    // The same kind of address as this machine's own: a documentation range.
    lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
        {.role = "router", .address = "192.0.2.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.0.2.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.0.2.10/24", .mac = "44:47:CC:00:00:0A"},
    });
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    const auto sentBefore = lan->scannerSentPackets();
    ASSERT_TRUE(sentBefore);

    for (const QString& interfaceName : {QStringLiteral("eth0"), QString()}) { // named, and by default route
        RecordingListener listener;
        LanScanner scanner(listener, options(interfaceName));
        scanner.start();
        ASSERT_TRUE(waitUntil([&] { return listener.ended(); }, 5000));
        ASSERT_TRUE(listener.failure);
        EXPECT_TRUE(listener.failure->is(LanScanReason::notLocalNetwork));
        // The Russian line below is the console's; the error carries a sentence for the user.
        EXPECT_FALSE(listener.failure->message.contains(QStringLiteral("Сканирование")));
        EXPECT_TRUE(listener.hosts.empty());
        EXPECT_FALSE(scanner.isRunning());
    }
    EXPECT_TRUE(console->lines().contains(
        QStringLiteral("Сканирование невозможно: устройство не подключено к локальной сети.")));
    EXPECT_EQ(lan->scannerSentPackets(), sentBefore);
}

TEST_F(LanScannerNetworkTest, ReportsFailuresWithoutCrashing) {
    lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
        {.role = "scanner", .address = "10.20.0.2/24", .mac = "F0:18:98:00:00:02"},
    });
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    const struct {
        QString interfaceName;
        LanScanReason reason;
    } cases[] = {
        {QStringLiteral("nosuch0"), LanScanReason::noInterface},
        {QString(), LanScanReason::noInterface}, // no default route in this namespace
        {QStringLiteral("lo"), LanScanReason::notLocalNetwork},
    };
    for (const auto& c : cases) {
        RecordingListener listener;
        LanScanner scanner(listener, options(c.interfaceName));
        scanner.start();
        ASSERT_TRUE(waitUntil([&] { return listener.ended(); }, 5000));
        ASSERT_TRUE(listener.failure) << c.interfaceName.toStdString();
        EXPECT_EQ(listener.failure->domain, ErrorDomain::lan) << c.interfaceName.toStdString();
        EXPECT_EQ(listener.failure->reason<LanScanReason>(), c.reason) << c.interfaceName.toStdString();
        EXPECT_FALSE(listener.failure->message.isEmpty());
    }
}

TEST_F(LanScannerNetworkTest, FindsEveryHostWithArp) {
    buildHomeNetwork();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    RecordingListener listener;
    LanScanner scanner(listener, options());
    scanner.start();
    ASSERT_TRUE(waitUntil([&] { return listener.ended(); }, 20000));
    expectWholeNetwork(listener);
    EXPECT_FALSE(scanner.isRunning());
}

TEST_F(LanScannerNetworkTest, FindsEveryHostWithoutRawSockets) {
    buildHomeNetwork();
    lan->forgetNeighbours();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    RecordingListener listener;
    // Nor is there a network helper to ask: the status says where it was looked for.
    QTemporaryDir nowhere;
    LanSweepOptions o = options();
    o.arpHelper = nowhere.filePath(QStringLiteral("lumivex-arp-probe"));
    LanScanner scanner(listener, o);
    {
        WithoutRawSockets unprivileged;
        ASSERT_TRUE(unprivileged.dropped());
        scanner.start(); // its worker thread is born without the capability
        // The sweep falls back because the refusal says it is one.
        const auto eth0 = LanInterface::resolve(QStringLiteral("eth0"));
        ASSERT_TRUE(eth0);
        const auto arp = ArpProber::open(*eth0, 0, 1);
        ASSERT_FALSE(arp);
        EXPECT_TRUE(arp.error().is(LanScanReason::permission));
        EXPECT_EQ(arp.error().number, EPERM);
    }
    ASSERT_TRUE(waitUntil([&] { return listener.ended(); }, 20000));
    expectWholeNetwork(listener, {.unprivileged = true, .arpHelper = *o.arpHelper});
}

TEST_F(LanScannerNetworkTest, AHostsRefusalDoesNotCostTheNextHostItsName) {
    lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
        {.role = "scanner", .address = "192.168.78.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.168.78.3/24", .mac = "44:47:CC:00:00:03"},
        {.role = "host", .address = "192.168.78.4/24", .mac = "44:47:CC:00:00:04", .netbios = "OFFICE-PC"},
    });
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    NameResolver::Settings settings;
    settings.localAddress = 0xc0a84e02;
    settings.interfaceIndex = int(::if_nametoindex("eth0"));
    settings.subnetFirst = 0xc0a84e00;
    settings.subnetLast = 0xc0a84eff;
    settings.timeout = 4.0;
    settings.retryAfter = 60; // one query each: a lost one is not made good
    auto opened = NameResolver::open(settings);
    ASSERT_TRUE(opened) << opened.error().description().toStdString();
    const auto resolver = std::move(*opened);
    auto now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };

    // The refusal from the host without a name is pending on the sockets when the next
    // host's queries go out.
    resolver->resolve(0xc0a84e03, now());
    const int netbios = resolver->sockets()[2];
    pollfd refused{netbios, 0, 0};
    ASSERT_EQ(::poll(&refused, 1, 10000), 1);
    ASSERT_TRUE(refused.revents & POLLERR);
    resolver->resolve(0xc0a84e04, now());

    std::map<std::uint32_t, std::optional<QString>> names;
    while (names.size() < 2 && !resolver->idle()) {
        std::vector<pollfd> fds;
        for (int fd : resolver->sockets())
            fds.push_back({fd, POLLIN, 0});
        ::poll(fds.data(), nfds_t(fds.size()), 50);
        resolver->sendDue(now());
        resolver->readAnswers();
        for (const auto& [address, name] : resolver->takeFinished(now()))
            names[address] = name;
    }
    EXPECT_EQ(names[0xc0a84e03], std::nullopt);
    EXPECT_EQ(names[0xc0a84e04], QStringLiteral("OFFICE-PC"));
}

TEST_F(LanScannerNetworkTest, StopSilencesTheScanner) {
    buildHomeNetwork();
    InNamespace inside(lan->scannerNamespace());
    ASSERT_TRUE(inside.entered());
    RecordingListener listener;
    // Nothing else of ours is on the wire: every sent packet is a probe.
    LanScanner scanner(listener, withoutNames());
    scanner.start();
    ASSERT_TRUE(waitUntil([&] { return !listener.hosts.empty(); }, 5000));
    scanner.stop();
    EXPECT_FALSE(scanner.isRunning());
    const std::size_t reported = listener.hosts.size();
    const auto sentAtStop = lan->scannerSentPackets();
    ASSERT_TRUE(sentAtStop);
    // Well past the end the sweep would have had (about a second for a /24).
    waitUntil([] { return false; }, 1500);
    EXPECT_EQ(lan->scannerSentPackets(), sentAtStop);
    EXPECT_EQ(listener.hosts.size(), reported);
    EXPECT_EQ(listener.finished, 0);
    EXPECT_FALSE(listener.failure);
}

TEST_F(LanScannerNetworkTest, FindsEveryHostBehindACongestedLink) {
    // 60 hosts and the router behind a 16 kbit/s link with a 240-byte queue toward this
    // machine, swept a second after the network came up, while the hosts' own start-up
    // chatter (IPv6 address checks and reports) still fills that link.
    std::vector<TestLan::Machine> machines{
        {.role = "router", .address = "192.168.79.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.79.2/24", .mac = "F0:18:98:00:00:02", .tbf = "16kbit:240"},
    };
    std::set<std::string> expectedHosts{"192.168.79.1", "192.168.79.2"};
    for (int i = 0; i < 60; ++i) {
        const QString address = QStringLiteral("192.168.79.%1").arg(3 + i * 4);
        machines.push_back({.role = "host",
                            .address = address + QStringLiteral("/24"),
                            .mac = QStringLiteral("44:47:CC:10:00:%1").arg(i + 3, 2, 16, QLatin1Char('0'))});
        expectedHosts.insert(address.toStdString());
    }
    lan = std::make_unique<TestLan>(machines);
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    waitUntil([] { return false; }, 1000);
    RecordingListener listener;
    sweep(listener, withoutNames());
    EXPECT_EQ(listener.addresses(), expectedHosts);
    EXPECT_EQ(listener.status, LanSweepStatus{});
}

TEST_F(LanScannerNetworkTest, AQuietLinkIsAskedOnceAndOnceMore) {
    buildHomeNetwork();
    const auto sentBefore = lan->scannerSentPackets();
    ASSERT_TRUE(sentBefore);
    RecordingListener listener;
    sweep(listener, withoutNames()); // every packet sent is an ARP request
    EXPECT_EQ(listener.hosts.size(), expected.size());
    // Every address once, the silent ones once more with three found hosts to measure the loss
    // (none): then the sweep ends, rather than asking on while nothing more turns up.
    const qulonglong addresses = 253, silent = addresses - (expected.size() - 1);
    EXPECT_EQ(*lan->scannerSentPackets() - *sentBefore, addresses + silent + 3);
}

TEST_F(LanScannerNetworkTest, SaysWhenOnlyTheRouterAnswers) {
    // A hotel network that keeps its clients apart: the router answers, the other guests'
    // devices are there but out of reach.
    lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
        {.role = "router", .address = "192.168.80.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.80.2/24", .mac = "F0:18:98:00:00:02", .isolated = true},
        {.role = "host", .address = "192.168.80.10/24", .mac = "44:47:CC:00:00:0A", .isolated = true},
        {.role = "host", .address = "192.168.80.11/24", .mac = "44:47:CC:00:00:0B", .isolated = true},
        {.role = "host", .address = "192.168.80.12/24", .mac = "D0:37:45:00:00:0C", .isolated = true},
    });
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    RecordingListener listener;
    sweep(listener, withoutNames());
    EXPECT_EQ(listener.addresses(), (std::set<std::string>{"192.168.80.1", "192.168.80.2"}));
    ASSERT_TRUE(listener.status);
    EXPECT_TRUE(listener.status->clientIsolation);

    // The command line says it too, in the user's words.
    QProcess cli;
    cli.start(QStringLiteral("ip"),
              {QStringLiteral("netns"), QStringLiteral("exec"), lan->scannerNamespace(),
               QStringLiteral(LUMIVEX_SCAN_BINARY), QStringLiteral("lan"), QStringLiteral("--no-names")});
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()).trimmed(),
              QStringLiteral("lumivex-scan lan: ") + LanSweepStatus::clientIsolationNotice());
}

TEST_F(LanScannerNetworkTest, AHostCannotNameAnother) {
    // .66 answers every reverse mDNS question with its own name, for every address; the name
    // server answers slowly (the first one in resolv.conf is silent), so the hosts' own mDNS
    // answers come first.
    lan = std::make_unique<TestLan>(std::vector<TestLan::Machine>{
        {.role = "router", .address = "192.168.81.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.81.2/24", .mac = "F0:18:98:00:00:02"},
        {.role = "host", .address = "192.168.81.10/24", .mac = "44:47:CC:00:00:0A"},
        {.role = "host", .address = "192.168.81.11/24", .mac = "44:47:CC:00:00:0B", .mdns = "hall-camera"},
        {.role = "host",
         .address = "192.168.81.12/24",
         .mac = "44:47:CC:00:00:0C",
         .dns = "printer.home.lan",
         .mdns = "printer-mdns"},
        {.role = "host", .address = "192.168.81.66/24", .mac = "D0:37:45:00:00:42", .mdnsSpoof = "impostor"},
    });
    ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    QTemporaryDir dir;
    QFile resolvConf(dir.path() + QStringLiteral("/resolv.conf"));
    ASSERT_TRUE(resolvConf.open(QIODevice::WriteOnly));
    resolvConf.write("nameserver 192.168.81.250\nnameserver 192.168.81.1\n");
    resolvConf.close();
    RecordingListener listener;
    LanSweepOptions o = options();
    o.resolvConf = resolvConf.fileName();
    sweep(listener, o);
    std::map<std::string, std::string> names; // "-" for none
    for (const LanHost& host : listener.hosts)
        names[host.ip.value_or(QString()).toStdString()] = host.name.value_or(QStringLiteral("-")).toStdString();
    const std::map<std::string, std::string> expectedNames{
        {"192.168.81.1", "-"},
        {"192.168.81.2", "-"}, // this machine, which the impostor names too
        {"192.168.81.10", "-"},
        {"192.168.81.11", "hall-camera.local"},
        {"192.168.81.12", "printer.home.lan"}, // the name server wins over the host's mDNS name
        {"192.168.81.66", "impostor.local"},   // its own name is its own
    };
    EXPECT_EQ(names, expectedNames);
}

} // namespace
