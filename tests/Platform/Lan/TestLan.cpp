#include "TestLan.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace lumivex::testing {

namespace {

bool run(const QStringList& args, QString* output = nullptr, int timeoutMs = 60000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(args.first(), args.mid(1));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        if (output) *output = QStringLiteral("timed out: ") + args.join(QLatin1Char(' '));
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

ino_t namespaceInode(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 ? info.st_ino : 0;
}

bool capabilities(bool get, __user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(get ? SYS_capget : SYS_capset, &header, data) == 0;
}

} // namespace

QString TestLan::unavailableReason() {
    if (::geteuid() != 0) return QStringLiteral("needs root to build network namespaces");
    for (const char* tool : {"ip", "dnsmasq", "python3", "ss", "tc"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() &&
            QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty())
            return QStringLiteral("needs %1").arg(QLatin1String(tool));
    return {};
}

TestLan::TestLan(const std::vector<Machine>& machines) {
    static std::atomic<int> counter{0};
    // Short and unique across parallel test processes.
    prefix_ = QStringLiteral("lvt%1x%2").arg(QString::number(::getpid(), 36)).arg(counter++);
    stateDir_ = temp_.path() + QStringLiteral("/state");
    QFile spec(temp_.path() + QStringLiteral("/spec"));
    if (!spec.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("cannot write the network's description");
        return;
    }
    for (const Machine& m : machines) {
        QString line = QStringLiteral("%1 %2 %3").arg(m.role, m.address, m.mac);
        if (!m.dns.isEmpty()) line += QStringLiteral(" dns=") + m.dns;
        if (!m.mdns.isEmpty()) line += QStringLiteral(" mdns=") + m.mdns;
        if (!m.netbios.isEmpty()) line += QStringLiteral(" netbios=") + m.netbios;
        if (m.arpNoise) line += QStringLiteral(" arpnoise");
        if (!m.mdnsSpoof.isEmpty()) line += QStringLiteral(" mdnsspoof=") + m.mdnsSpoof;
        if (m.isolated) line += QStringLiteral(" isolated");
        if (!m.tbf.isEmpty()) line += QStringLiteral(" tbf=") + m.tbf;
        if (!m.tcp.isEmpty()) line += QStringLiteral(" tcp=") + m.tcp;
        if (!m.rtsp.isEmpty()) line += QStringLiteral(" rtsp=") + m.rtsp;
        if (m.onvif) line += QStringLiteral(" onvif");
        for (const QString& service : m.mdnsServices)
            line += QStringLiteral(" mdnsservice=") + service;
        if (!m.upnp.isEmpty()) line += QStringLiteral(" upnp=") + m.upnp;
        if (m.mute) line += QStringLiteral(" mute");
        spec.write(line.toUtf8() + '\n');
    }
    spec.close();
    QString output;
    up_ =
        run({QStringLiteral(LUMIVEX_LAN_TESTNET), QStringLiteral("up"), prefix_, spec.fileName(), stateDir_}, &output);
    if (!up_) error_ = QStringLiteral("building the test network failed: ") + output;
}

TestLan::~TestLan() {
    run({QStringLiteral(LUMIVEX_LAN_TESTNET), QStringLiteral("down"), prefix_, stateDir_});
}

std::optional<qulonglong> TestLan::scannerSentPackets() const {
    QString output;
    if (!run({QStringLiteral("ip"), QStringLiteral("-n"), scannerNamespace(), QStringLiteral("-j"),
              QStringLiteral("-s"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"),
              QStringLiteral("eth0")},
             &output))
        return std::nullopt;
    const QJsonArray links = QJsonDocument::fromJson(output.toUtf8()).array();
    if (links.isEmpty()) return std::nullopt;
    return qulonglong(links[0]
                          .toObject()[QStringLiteral("stats64")]
                          .toObject()[QStringLiteral("tx")]
                          .toObject()[QStringLiteral("packets")]
                          .toDouble());
}

void TestLan::forgetNeighbours() const {
    run({QStringLiteral("ip"), QStringLiteral("-n"), scannerNamespace(), QStringLiteral("neigh"),
         QStringLiteral("flush"), QStringLiteral("all")});
}

InNamespace::InNamespace(const QString& name) {
    original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const QByteArray path = QStringLiteral("/run/netns/%1").arg(name).toLocal8Bit();
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (original_ < 0 || target < 0) {
        if (target >= 0) ::close(target);
        return;
    }
    const bool moved = ::setns(target, CLONE_NEWNET) == 0;
    ::close(target);
    struct stat before {};
    ::fstat(original_, &before);
    const ino_t here = namespaceInode("/proc/thread-self/ns/net");
    // The namespace the process started in is the machine's own; /proc/1 may be unreadable.
    const ino_t machine = namespaceInode("/proc/1/ns/net");
    entered_ =
        moved && here != 0 && here != before.st_ino && here != machine && here == namespaceInode(path.constData());
}

InNamespace::~InNamespace() {
    if (original_ >= 0) {
        ::setns(original_, CLONE_NEWNET);
        ::close(original_);
    }
}

WithoutRawSockets::WithoutRawSockets() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(true, data)) return;
    data[0].effective &= ~(1u << CAP_NET_RAW);
    if (!capabilities(false, data)) return;
    // Only a real refusal counts.
    const int probe = ::socket(AF_PACKET, SOCK_DGRAM, 0);
    dropped_ = probe < 0;
    if (probe >= 0) ::close(probe);
}

WithoutRawSockets::~WithoutRawSockets() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(true, data)) return;
    data[0].effective |= data[0].permitted & (1u << CAP_NET_RAW);
    capabilities(false, data);
}

} // namespace lumivex::testing
