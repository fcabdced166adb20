#include "PrivateNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <atomic>

namespace lumivex::testing {

namespace {

void endProcess(std::unique_ptr<QProcess>& p) {
    if (!p) return;
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    p.reset();
}

// Debian's package goes into the system interpreter, which another python3 on the PATH may not see.
QString pythonWithDbusmock() {
    for (const QString& exe :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (exe.isEmpty() || !QFile::exists(exe)) continue;
        QProcess probe;
        probe.start(exe, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return exe;
    }
    return {};
}

} // namespace

PrivateNotifications::~PrivateNotifications() {
    endProcess(mock_);
    if (!connectionName_.isEmpty()) {
        bus_ = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(connectionName_);
    }
    endProcess(daemon_);
}

QString PrivateNotifications::start(bool startDaemon) {
    const QString daemonExe = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonExe.isEmpty()) return QStringLiteral("dbus-daemon is not installed");
    const QString python = pythonWithDbusmock();
    if (python.isEmpty()) return QStringLiteral("python3-dbusmock is not installed");
    dir_ = std::make_unique<QTemporaryDir>();
    const QString config =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:path=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n")
            .arg(dir_->filePath(QStringLiteral("bus")));
    const QString configPath = dir_->filePath(QStringLiteral("bus.conf"));
    QFile f(configPath);
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write the bus configuration");
    f.write(config.toUtf8());
    f.close();
    daemon_ = std::make_unique<QProcess>();
    daemon_->start(daemonExe, {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
    if (!daemon_->waitForStarted(10000)) return QStringLiteral("dbus-daemon did not start");
    QDeadlineTimer deadline(20000);
    while (!daemon_->canReadLine() && !deadline.hasExpired())
        daemon_->waitForReadyRead(200);
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
    if (address_.isEmpty()) return QStringLiteral("dbus-daemon gave no address");
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("lumivex-test-notifications-%1").arg(counter.fetch_add(1));
    bus_ = QDBusConnection::connectToBus(address_, connectionName_);
    if (!bus_.isConnected()) return QStringLiteral("cannot connect to the private bus");
    if (!startDaemon) return {};

    mock_ = std::make_unique<QProcess>();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    mock_->setProcessEnvironment(env);
    mock_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_->start(python, {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                          QStringLiteral("notification_daemon"), QStringLiteral("-l"),
                          dir_->filePath(QStringLiteral("calls.log"))});
    if (!mock_->waitForStarted(10000)) return QStringLiteral("dbusmock did not start");
    QDeadlineTimer ready(30000);
    while (!bus_.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value()) {
        if (ready.hasExpired() || mock_->state() == QProcess::NotRunning)
            return QStringLiteral("the mocked notification daemon did not come up");
        QThread::msleep(50);
    }
    return {};
}

QString PrivateNotifications::log() const {
    QFile f(dir_->filePath(QStringLiteral("calls.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void PrivateNotifications::invokeAction(uint id, const QString& action) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
    call << QStringLiteral("org.freedesktop.Notifications") << QStringLiteral("ActionInvoked") << QStringLiteral("us")
         << QVariant::fromValue(
                QVariantList{QVariant::fromValue(QDBusVariant(id)), QVariant::fromValue(QDBusVariant(action))});
    bus_.call(call, QDBus::Block, 5000);
}

void PrivateNotifications::closeByUser(uint id) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("CloseNotification"));
    call << int(id); // the mock takes an int where the specification says uint32
    bus_.call(call, QDBus::Block, 5000);
}

} // namespace lumivex::testing
