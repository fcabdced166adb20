// The network helper, the one program that holds a privilege: what it refuses, what it gives
// up, when it ends, and the complete sweep it gives an ordinary user. Everything runs in
// network namespaces the tests build (TestLan); the helper never runs in the machine's own.
#include "InstalledTree.h"
#include "TestLan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <set>

using namespace lumivex::testing;

namespace {

const QString helperInBuild = QStringLiteral(LUMIVEX_ARP_PROBE);

// A user the test makes and removes: no home of its own, no login.
class TestUser {
  public:
    explicit TestUser(const QString& home) {
        name_ = QStringLiteral("lvt%1").arg(QString::number(::getpid(), 36));
        const auto made = InstalledTree::run({QStringLiteral("useradd"), QStringLiteral("--no-create-home"),
                                              QStringLiteral("--no-user-group"), QStringLiteral("--home-dir"), home,
                                              QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), name_},
                                             QProcessEnvironment::systemEnvironment());
        const passwd* entry = made.code == 0 ? ::getpwnam(name_.toLatin1().constData()) : nullptr;
        if (!entry) {
            error_ = QStringLiteral("useradd failed: ") + made.err;
            return;
        }
        uid_ = entry->pw_uid;
        made_ = ::chown(QFile::encodeName(home).constData(), entry->pw_uid, entry->pw_gid) == 0;
    }
    ~TestUser() {
        if (uid_ != 0) InstalledTree::run({QStringLiteral("userdel"), name_}, QProcessEnvironment::systemEnvironment());
    }
    bool isMade() const { return made_; }
    QString error() const { return error_; }
    QString name() const { return name_; }

  private:
    QString name_;
    QString error_;
    uid_t uid_ = 0;
    bool made_ = false;
};

QString statusField(qint64 pid, const QString& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field.toLatin1() + ':')) return QString::fromLatin1(line.mid(field.size() + 1)).trimmed();
    return {};
}

// Gone, or a zombie its new parent has not reaped yet: nothing of it runs any more.
bool ended(qint64 pid) {
    const QString state = statusField(pid, QStringLiteral("State"));
    return state.isEmpty() || state.startsWith(u'Z') || state.startsWith(u'X');
}

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QThread::msleep(20);
    return done();
}

class ArpHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString reason = TestLan::unavailableReason(); !reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }

    void build(const std::vector<TestLan::Machine>& machines) {
        lan = std::make_unique<TestLan>(machines);
        ASSERT_TRUE(lan->isUp()) << lan->error().toStdString();
    }
    void addScannerAddress(const QString& address) {
        const auto added = InstalledTree::run({QStringLiteral("ip"), QStringLiteral("-n"), lan->scannerNamespace(),
                                               QStringLiteral("addr"), QStringLiteral("add"), address,
                                               QStringLiteral("dev"), QStringLiteral("eth0")},
                                              QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
    }
    // `command` inside the scanner's namespace.
    QStringList inScanner(const QStringList& command) const {
        return QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
                           lan->scannerNamespace()} +
               command;
    }

    // The home network of the sweep tests, with a few hosts.
    void buildSmallNetwork() {
        build({
            {.role = "router", .address = "192.168.77.1/24", .mac = "DC:A6:32:00:00:01"},
            {.role = "scanner", .address = "192.168.77.2/24", .mac = "F0:18:98:00:00:02"},
            {.role = "host", .address = "192.168.77.10/24", .mac = "44:47:CC:00:00:0A"},
            {.role = "host", .address = "192.168.77.11/24", .mac = "D0:37:45:00:00:0B"},
        });
    }

    std::unique_ptr<TestLan> lan;
};

TEST_F(ArpHelperTest, RefusesEveryRequestItDoesNotServeWithoutSendingAnything) {
    buildSmallNetwork();
    // The scanner's interface also holds a public subnet and a /8.
    addScannerAddress(QStringLiteral("192.0.2.2/24"));
    addScannerAddress(QStringLiteral("10.0.0.2/8"));
    const auto sentBefore = lan->scannerSentPackets();
    ASSERT_TRUE(sentBefore);
    const struct {
        QStringList arguments;
        const char* says;
    } refused[] = {
        {{"eth0", "192.0.2.0/24", "1"}, "not a private one"},
        {{"eth0", "192.168.50.0/24", "1"}, "192.168.50.0/24 is not a subnet of eth0"},
        {{"eth0", "10.20.0.0/20", "1"}, "10.20.0.0/20 is not a subnet of eth0"}, // in the /8, but not this machine's
        {{"eth0", "10.0.0.0/8", "1"}, "wider than a /20"},                       // configured, but too wide
        {{"eth0", "10.0.0.0/19", "1"}, "wider than a /20"},
        {{"eth0", "192.168.77.5/24", "1"}, "host bits set"},
        {{"eth0", "192.168.77.0", "1"}, "NETWORK/PREFIX"},
        {{"eth0", "192.168.077.0/24", "1"}, "NETWORK/PREFIX"},
        {{"eth0", "192.168.77.0/33", "1"}, "NETWORK/PREFIX"},
        {{"eth0", "192.168.77.0/+24", "1"}, "NETWORK/PREFIX"},
        {{"nosuch0", "192.168.77.0/24", "1"}, "there is no network interface nosuch0"},
        {{"lo", "192.168.77.0/24", "1"}, "lo does not speak ARP"},
        {{"eth0;reboot", "192.168.77.0/24", "1"}, "not an interface name"},
        {{"../eth0", "192.168.77.0/24", "1"}, "not an interface name"},
        {{"averyverylongname0", "192.168.77.0/24", "1"}, "not an interface name"},
        {{"-eth0", "192.168.77.0/24", "1"}, "not an interface name"},
        {{"", "192.168.77.0/24", "1"}, "not an interface name"},
        {{"eth0", "192.168.77.0/24", "0"}, "from 0.2 to 60"},
        {{"eth0", "192.168.77.0/24", "61"}, "from 0.2 to 60"},
        {{"eth0", "192.168.77.0/24", "nan"}, "from 0.2 to 60"},
        {{"eth0", "192.168.77.0/24", "3s"}, "from 0.2 to 60"},
        {{"eth0", "192.168.77.0/24"}, "usage"},
        {{"eth0", "192.168.77.0/24", "1", "extra"}, "usage"},
    };
    for (const auto& c : refused) {
        const auto run = InstalledTree::run(inScanner(QStringList{helperInBuild} + c.arguments),
                                            QProcessEnvironment::systemEnvironment());
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.code, 2) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_TRUE(run.err.startsWith(QLatin1String("lumivex-arp-probe: "))) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << what << ": " << run.err.toStdString();
    }
    EXPECT_EQ(lan->scannerSentPackets(), sentBefore);

    // What it serves: the subnet of the interface, and the /20 of a larger one that holds this
    // machine's address; it reports each host of the range once, in the protocol's lines.
    const auto home = InstalledTree::run(
        inScanner({helperInBuild, QStringLiteral("eth0"), QStringLiteral("192.168.77.0/24"), QStringLiteral("1")}),
        QProcessEnvironment::systemEnvironment(), 60000, true);
    EXPECT_EQ(home.code, 0) << home.err.toStdString();
    QStringList lines = home.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("ready"));
    EXPECT_EQ(lines.takeLast(), QStringLiteral("end"));
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("host 192.168.77.1 dc:a6:32:00:00:01"),
                                  QStringLiteral("host 192.168.77.10 44:47:cc:00:00:0a"),
                                  QStringLiteral("host 192.168.77.11 d0:37:45:00:00:0b")}));
    const auto slice = InstalledTree::run(
        inScanner({helperInBuild, QStringLiteral("eth0"), QStringLiteral("10.0.0.0/20"), QStringLiteral("0.5")}),
        QProcessEnvironment::systemEnvironment(), 60000, true);
    EXPECT_EQ(slice.code, 0) << slice.err.toStdString();
    EXPECT_EQ(slice.out, QStringLiteral("ready\nend\n"));
}

TEST_F(ArpHelperTest, GivesUpEveryCapabilityAndEndsWhenItsParentGoes) {
    buildSmallNetwork();
    // A /20 with nobody in it keeps the helper busy for seconds: long enough to watch it.
    addScannerAddress(QStringLiteral("10.0.0.2/20"));
    // A shell as the parent: it starts the helper in the background (on its own standard input)
    // and says the helper's process ID.
    auto start = [&](QProcess& parent) -> qint64 {
        const QStringList command =
            inScanner({QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("exec 3<&0; \"$0\" eth0 10.0.0.0/20 30 <&3 & echo $!; wait"), helperInBuild});
        parent.start(command.first(), command.mid(1));
        // The helper's "ready" and the shell's echo race each other: either may come first.
        QByteArray out;
        qint64 pid = 0;
        bool ready = false;
        QElapsedTimer timer;
        timer.start();
        while (!(pid > 0 && ready) && timer.elapsed() < 10000) {
            parent.waitForReadyRead(100);
            out += parent.readAllStandardOutput();
            QList<QByteArray> lines = out.split('\n');
            lines.removeLast(); // not yet a whole line
            for (const QByteArray& line : lines) {
                ready = ready || line == "ready";
                if (pid == 0 && !line.isEmpty()) pid = line.toLongLong();
            }
        }
        EXPECT_TRUE(ready) << out.toStdString() << parent.readAllStandardError().toStdString();
        return ready ? pid : 0;
    };

    QProcess parent;
    const qint64 helper = start(parent);
    ASSERT_GT(helper, 0);
    // Running as root, and all the same nothing is left once its socket is open.
    for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
        EXPECT_EQ(statusField(helper, QString::fromLatin1(set)), QStringLiteral("0000000000000000")) << set;
    EXPECT_EQ(statusField(helper, QStringLiteral("NoNewPrivs")), QStringLiteral("1"));
    // The parent dies (as a crashed app would): the helper goes with it, long before its sweep ends.
    ::kill(pid_t(parent.processId()), SIGKILL);
    EXPECT_TRUE(waitFor([&] { return ended(helper); }, 1000));
    parent.waitForFinished(5000);

    // The parent closes its end of the pipe: the helper takes that as its end too.
    QProcess another;
    const qint64 second = start(another);
    ASSERT_GT(second, 0);
    another.closeWriteChannel();
    EXPECT_TRUE(waitFor([&] { return ended(second); }, 1000));
    EXPECT_TRUE(another.waitForFinished(5000));
}

TEST_F(ArpHelperTest, AnOrdinaryUserSweepsTheCongestedNetworkCompletelyAsRootDoes) {
    InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.isReady()) << tree.error().toStdString();
    const QString helper = tree.usr(QStringLiteral("libexec/lumivex/lumivex-arp-probe"));
    const QString scan = tree.usr(QStringLiteral("bin/lumivex-scan"));
    QTemporaryDir homes;
    QFile::setPermissions(homes.path(), QFile::permissions(homes.path()) | QFile::ExeOther);
    const QString home = homes.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(home));
    // The test run's loopback settings, where the user can read them (the run's own copy is in
    // a folder only root may enter, and an unreadable settings file is said on the error stream).
    const QString config = home + QStringLiteral("/product.json");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("LUMIVEX_CONFIG"), config));
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TestUser user(home);
    ASSERT_TRUE(user.isMade()) << user.error().toStdString();

    // 60 hosts and the router behind a 16 kbit/s link toward this machine, swept a second after
    // the network came up, while the hosts' own start-up chatter still fills that link.
    std::vector<TestLan::Machine> machines{
        {.role = "router", .address = "192.168.79.1/24", .mac = "DC:A6:32:00:00:01"},
        {.role = "scanner", .address = "192.168.79.2/24", .mac = "F0:18:98:00:00:02", .tbf = "16kbit:240"},
    };
    std::set<QString> everyHost{QStringLiteral("192.168.79.1"), QStringLiteral("192.168.79.2")};
    for (int i = 0; i < 60; ++i) {
        const QString address = QStringLiteral("192.168.79.%1").arg(3 + i * 4);
        machines.push_back({.role = "host",
                            .address = address + QStringLiteral("/24"),
                            .mac = QStringLiteral("44:47:CC:10:00:%1").arg(i + 3, 2, 16, QLatin1Char('0'))});
        everyHost.insert(address);
    }
    build(machines);
    QThread::msleep(1000);

    struct Sweep {
        std::set<QString> hosts;
        QString err;
        int code = -1;
    };
    auto sweep = [&](bool asUser, const QString& language = QStringLiteral("C.UTF-8")) {
        QStringList command{scan,
                            QStringLiteral("lan"),
                            QStringLiteral("--interface"),
                            QStringLiteral("eth0"),
                            QStringLiteral("--no-names"),
                            QStringLiteral("--no-camera"),
                            QStringLiteral("--json")};
        QProcessEnvironment environment = InstalledTree::environment(home);
        environment.insert(QStringLiteral("LANG"), language);
        environment.insert(QStringLiteral("LUMIVEX_CONFIG"), config);
        if (asUser) {
            QStringList withEnvironment{QStringLiteral("runuser"), QStringLiteral("-u"),  user.name(),
                                        QStringLiteral("--"),      QStringLiteral("env"), QStringLiteral("-i")};
            for (const QString& key : environment.keys())
                withEnvironment << key + u'=' + environment.value(key);
            command = withEnvironment + command;
        }
        const auto run = InstalledTree::run(inScanner(command), environment);
        Sweep result;
        result.code = run.code;
        result.err = run.err;
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts))
            result.hosts.insert(QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("ip")).toString());
        return result;
    };

    // The package's capability on the installed helper: the user's sweep is root's.
    const auto capped = InstalledTree::run({QStringLiteral("setcap"), QStringLiteral("cap_net_raw+p"), helper},
                                           QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(capped.code, 0) << capped.err.toStdString();
    const Sweep asRoot = sweep(false);
    EXPECT_EQ(asRoot.code, 0) << asRoot.err.toStdString();
    EXPECT_EQ(asRoot.hosts, everyHost);
    const Sweep asUser = sweep(true);
    EXPECT_EQ(asUser.code, 0) << asUser.err.toStdString();
    EXPECT_EQ(asUser.hosts, everyHost);
    EXPECT_TRUE(asUser.err.isEmpty()) << asUser.err.toStdString();

    // Without the capability, and without the helper: the sweep still runs and says once, in
    // the user's language, that it may have missed devices and what enables the complete one.
    const struct {
        const char* what;
        QStringList prepare;
        QString notice;
    } fallbacks[] = {
        {"no capability",
         {QStringLiteral("setcap"), QStringLiteral("-r"), helper},
         QStringLiteral("lumivex-scan lan: Bei dieser Suche können Geräte fehlen: Sie konnte nicht jede Adresse direkt "
                        "abfragen. Für eine vollständige Suche geben Sie dem Netzwerkhelfer seine Berechtigung: sudo "
                        "setcap cap_net_raw+p %1\n")
             .arg(helper)},
        {"no helper",
         {QStringLiteral("rm"), helper},
         QStringLiteral(
             "lumivex-scan lan: Bei dieser Suche können Geräte fehlen: Sie konnte nicht jede Adresse direkt "
             "abfragen, und der Netzwerkhelfer fehlt (gesucht unter %1). Installieren Sie Lumivex aus seinem "
             "Paket für eine vollständige Suche.\n")
             .arg(helper)},
    };
    for (const auto& f : fallbacks) {
        ASSERT_EQ(InstalledTree::run(f.prepare, QProcessEnvironment::systemEnvironment()).code, 0) << f.what;
        const Sweep fallback = sweep(true, QStringLiteral("de_DE.UTF-8"));
        EXPECT_EQ(fallback.code, 0) << f.what;
        EXPECT_EQ(fallback.err, f.notice) << f.what;
        EXPECT_TRUE(fallback.hosts.count(QStringLiteral("192.168.79.2"))) << f.what;
    }
}

} // namespace
