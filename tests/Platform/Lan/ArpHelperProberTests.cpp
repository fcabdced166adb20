// The sweep's side of the network helper: how it starts the helper, reads its lines and
// takes its exit codes, with small scripts standing in for the helper (the real one needs a
// namespace network: tests/Packaging).
#include "Platform/Lan/ArpHelperProber.h"
#include "Platform/Lan/ArpHelperProtocol.h"
#include "Platform/Lan/Ipv4.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace lumivex;

namespace {

// 192.168.77.2/24 on eth0.
LanInterface homeLan() {
    LanInterface lan;
    lan.name = QStringLiteral("eth0");
    lan.index = 2;
    lan.address = 0xc0a84d02;
    lan.netmask = 0xffffff00;
    lan.mac = {0xf0, 0x18, 0x98, 0, 0, 2};
    lan.hasMac = true;
    lan.sweptPrefix = 24;
    lan.first = 0xc0a84d01;
    lan.last = 0xc0a84dfe;
    return lan;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class ArpHelperProberTest : public ::testing::Test {
  protected:
    // A stand-in helper: a shell script with this body.
    QString helper(const QByteArray& body, QFile::Permissions permissions = QFile::ReadOwner | QFile::ExeOwner) {
        const QString path = dir.filePath(QStringLiteral("helper%1").arg(++count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(permissions);
        return path;
    }

    // Runs a started prober as the sweep does until it finishes or fails.
    struct Run {
        std::vector<HostProber::Found> found;
        QString error;
        bool finished = false;
    };
    static Run drive(HostProber& prober, double seconds = 5) {
        Run run;
        const double end = now() + seconds;
        while (now() < end) {
            if (const Status sent = prober.sendDue(now()); !sent) {
                run.error = sent.error().detail;
                break;
            }
            prober.readAnswers(now(), run.found);
            if (prober.finished(now())) {
                run.finished = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return run;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(ArpHelperProberTest, AsksForTheSweptSliceOfTheInterfacesSubnet) {
    const struct {
        const char* address;
        int prefix;
        const char* subnet;
    } cases[] = {
        {"192.168.77.2", 24, "192.168.77.0/24"},
        {"10.1.2.3", 16, "10.1.0.0/20"}, // larger subnets: the /20 around this machine, as the sweep asks
        {"10.200.40.9", 8, "10.200.32.0/20"},
        {"172.16.5.1", 30, "172.16.5.0/30"},
    };
    for (const auto& c : cases) {
        LanInterface lan = homeLan();
        lan.address = *ipv4::fromString(QString::fromLatin1(c.address));
        lan.netmask = ipv4::maskOfPrefix(c.prefix);
        lan.sweptPrefix = std::max(c.prefix, ipv4::widestSweptPrefix);
        EXPECT_EQ(ArpHelperProber::argumentsFor(lan, 2.5), (std::vector<std::string>{"eth0", c.subnet, "2.500"}))
            << c.address;
    }
}

TEST_F(ArpHelperProberTest, ReadsTheHostsOfTheRangeAndEndsWithTheHelper) {
    // Each argument echoed back, then hosts: one of the range, one repeated with another case,
    // this machine's own address, one outside the range and one with a broadcast address.
    const QString path =
        helper("echo ready\n"
               "echo \"host 192.168.77.9 44:47:cc:00:00:09\"\n"
               "echo \"host 192.168.77.9 44:47:CC:00:00:09\"\n"
               "echo \"host 192.168.77.2 f0:18:98:00:00:02\"\n"
               "echo \"host 192.168.78.9 44:47:cc:00:00:10\"\n"
               "echo \"host 192.168.77.10 ff:ff:ff:ff:ff:ff\"\n"
               "[ \"$1 $2 $3\" = \"eth0 192.168.77.0/24 3.000\" ] || exit 1\n"
               "[ -z \"$HOME$XDG_CONFIG_HOME$LUMIVEX_RESOURCES\" ] || exit 1\n" // no environment (sh sets its own PATH)
               "echo end");
    auto prober = ArpHelperProber::start(homeLan(), path, 3.0, -1);
    ASSERT_TRUE(prober) << prober.error().description().toStdString();
    const Run run = drive(**prober);
    EXPECT_TRUE(run.finished) << run.error.toStdString();
    ASSERT_EQ(run.found.size(), 2u);
    for (const auto& host : run.found) {
        EXPECT_EQ(host.address, 0xc0a84d09u);
        EXPECT_EQ(host.mac, (std::array<std::uint8_t, 6>{0x44, 0x47, 0xcc, 0, 0, 9}));
    }
}

TEST_F(ArpHelperProberTest, AHelperThatCannotServeIsToldApartAndOneThatFailsIsAFailure) {
    const struct {
        const char* what;
        QString path;
        LanScanReason reason;
    } cantStart[] = {
        {"no such program", dir.filePath(QStringLiteral("nowhere")), LanScanReason::helperMissing},
        {"not executable", helper("echo ready", QFile::ReadOwner), LanScanReason::helperMissing},
        {"without the capability", helper("exit 3"), LanScanReason::permission},
        {"refusing the request", helper("echo refused >&2; exit 2"), LanScanReason::helperRefused},
        {"failing otherwise", helper("exit 1"), LanScanReason::socketError},
        {"saying something else first", helper("echo hello; sleep 5"), LanScanReason::socketError},
        {"silent past its start time", helper("sleep 5"), LanScanReason::socketError},
    };
    for (const auto& c : cantStart) {
        const double before = now();
        const auto started = ArpHelperProber::start(homeLan(), c.path, 3.0, -1, 0.5);
        ASSERT_FALSE(started) << c.what;
        EXPECT_TRUE(started.error().is(c.reason)) << c.what << ": " << started.error().description().toStdString();
        EXPECT_LT(now() - before, 2.0) << c.what; // a hanging helper is killed, not waited for
    }

    // Once started, a helper that stops early or says nonsense fails the sweep.
    const struct {
        const char* what;
        QByteArray body;
        const char* says;
    } failing[] = {
        {"ends without its last line", "echo ready; echo \"host 192.168.77.9 44:47:cc:00:00:09\"", "stopped"},
        {"killed", "echo ready; kill -9 $$", "signal 9"},
        {"garbled", "echo ready; echo \"host 192.168.77.9\"; sleep 5", "garbled"},
        {"one endless line", "echo ready; head -c 100000 /dev/zero | tr '\\0' x; sleep 5", "garbled"},
    };
    for (const auto& c : failing) {
        auto prober = ArpHelperProber::start(homeLan(), helper(c.body), 3.0, -1);
        ASSERT_TRUE(prober) << c.what;
        const Run run = drive(**prober);
        EXPECT_FALSE(run.finished) << c.what;
        EXPECT_TRUE(run.error.contains(QLatin1String(c.says))) << c.what << ": " << run.error.toStdString();
    }
}

TEST_F(ArpHelperProberTest, TheHelperEndsWithTheProber) {
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QString path = helper(QStringLiteral("echo $$ > %1; echo ready; exec sleep 30").arg(pidFile).toUtf8());
    auto started = ArpHelperProber::start(homeLan(), path, 3.0, -1);
    ASSERT_TRUE(started);
    std::unique_ptr<ArpHelperProber> prober = std::move(*started);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pid = file.readAll().trimmed();
    ASSERT_FALSE(pid.isEmpty());
    ASSERT_TRUE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    prober.reset();
    // Killed and reaped: nothing of it is left, not even a zombie.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
}

} // namespace
