#include "PrivateBluez.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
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

} // namespace

PrivateBluez::~PrivateBluez() {
    stop();
}

QString PrivateBluez::findPythonWithDbusmock() {
    // Debian's package installs into the system interpreter, which another python3 on the
    // PATH (a virtual environment, pyenv) may not see.
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        const QString exe =
            candidate.startsWith(QLatin1Char('/')) ? candidate : QStandardPaths::findExecutable(candidate);
        if (exe.isEmpty() || !QFile::exists(exe)) continue;
        QProcess probe;
        probe.start(exe, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return exe;
    }
    return {};
}

QString PrivateBluez::start(Options options) {
    const QString daemonExe = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonExe.isEmpty()) return QStringLiteral("dbus-daemon is not installed");
    const QString python = findPythonWithDbusmock();
    if (options.startBluez && python.isEmpty()) return QStringLiteral("python3-dbusmock is not installed");

    dir_ = std::make_unique<QTemporaryDir>();
    const QString socket = dir_->filePath(QStringLiteral("system_bus_socket"));
    const QString deny =
        options.refuseBluezCalls ? QStringLiteral("<deny send_destination=\"org.bluez\"/>") : QString();
    const QString config =
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>system</type>\n"
                       "  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow user=\"*\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "    <allow send_type=\"method_call\"/>\n"
                       "    <allow send_type=\"signal\"/>\n"
                       "    <allow send_type=\"method_return\"/>\n"
                       "    <allow send_type=\"error\"/>\n"
                       "    <allow receive_type=\"method_call\"/>\n"
                       "    <allow receive_type=\"signal\"/>\n"
                       "    <allow receive_type=\"method_return\"/>\n"
                       "    <allow receive_type=\"error\"/>\n"
                       "    %2\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(socket, deny);
    const QString configPath = dir_->filePath(QStringLiteral("bus.conf"));
    {
        QFile f(configPath);
        if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write the bus configuration");
        f.write(config.toUtf8());
    }

    daemon_ = std::make_unique<QProcess>();
    daemon_->start(daemonExe, {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
    if (!daemon_->waitForStarted(10000)) return QStringLiteral("dbus-daemon did not start");
    QDeadlineTimer deadline(20000);
    while (!daemon_->canReadLine() && !deadline.hasExpired())
        daemon_->waitForReadyRead(200);
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
    if (address_.isEmpty())
        return QStringLiteral("dbus-daemon gave no address: ") + QString::fromUtf8(daemon_->readAllStandardError());

    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("lumivex-test-bus-%1").arg(counter.fetch_add(1));
    bus_ = QDBusConnection::connectToBus(address_, connectionName_);
    if (!bus_.isConnected()) return QStringLiteral("cannot connect to the private bus");

    if (!options.startBluez) return {};
    mock_ = std::make_unique<QProcess>();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
    mock_->setProcessEnvironment(env);
    mock_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mock_->start(python, {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                          QStringLiteral("--template"), QStringLiteral("bluez5")});
    if (!mock_->waitForStarted(10000)) return QStringLiteral("dbusmock did not start");
    QDeadlineTimer ready(30000);
    while (!bus_.interface()->isServiceRegistered(QStringLiteral("org.bluez")).value()) {
        if (ready.hasExpired() || mock_->state() == QProcess::NotRunning)
            return QStringLiteral("the mocked BlueZ did not come up");
        QThread::msleep(50);
    }
    return {};
}

void PrivateBluez::stop() {
    endProcess(mock_);
    if (!connectionName_.isEmpty()) {
        bus_ = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(connectionName_);
        connectionName_.clear();
    }
    endProcess(daemon_);
    dir_.reset();
}

QDBusMessage PrivateBluez::call(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& args) {
    auto message = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), path, interface, method);
    message.setArguments(args);
    return bus_.call(message, QDBus::Block, 10000);
}

QString PrivateBluez::addAdapter(const QString& name) {
    return call(QStringLiteral("/org/bluez"), QStringLiteral("org.bluez.Mock"), QStringLiteral("AddAdapter"),
                {name, QStringLiteral("lumivex-test")})
        .arguments()
        .value(0)
        .toString();
}

QString PrivateBluez::addDevice(const QString& address, const QString& name, const QString& adapter) {
    return call(QStringLiteral("/org/bluez"), QStringLiteral("org.bluez.Mock"), QStringLiteral("AddDevice"),
                {adapter, address, name})
        .arguments()
        .value(0)
        .toString();
}

void PrivateBluez::updateProperties(const QString& path, const QString& interface, const QVariantMap& properties) {
    call(path, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("UpdateProperties"),
         {interface, properties});
}

QString PrivateBluez::setProperty(const QString& path, const QString& interface, const QString& name,
                                  const QVariant& value) {
    const auto reply = call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                            {interface, name, QVariant::fromValue(QDBusVariant(value))});
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

namespace {
template <typename Key> QVariant byteDictionary(const std::map<Key, QByteArray>& data) {
    QDBusArgument arg;
    arg.beginMap(QMetaType::fromType<Key>(), QMetaType::fromType<QDBusVariant>());
    for (const auto& [key, bytes] : data) {
        arg.beginMapEntry();
        arg << key << QDBusVariant(bytes);
        arg.endMapEntry();
    }
    arg.endMap();
    return QVariant::fromValue(arg);
}
} // namespace

QVariant PrivateBluez::manufacturerData(const std::map<quint16, QByteArray>& data) {
    return byteDictionary(data);
}

QVariant PrivateBluez::serviceData(const std::map<QString, QByteArray>& data) {
    return byteDictionary(data);
}

QVariant PrivateBluez::property(const QString& path, const QString& interface, const QString& name) {
    const auto reply =
        call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

} // namespace lumivex::testing
