#include "DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QUuid>
#include <QVariantMap>

namespace lumivex {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// The session bus of $DBUS_SESSION_BUS_ADDRESS, else the one systemd's user session puts in
// $XDG_RUNTIME_DIR/bus. Never an autolaunched one: a bus started for us would have no
// notification service on it anyway, and would outlive the program.
QString sessionBusAddress() {
    const QString fromEnv = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!fromEnv.isEmpty()) return fromEnv;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return {};
}

QDBusConnection connectSession(const QString& given, const QString& name) {
    const QString address = given.isEmpty() ? sessionBusAddress() : given;
    if (address.isEmpty()) return QDBusConnection(QString());
    return QDBusConnection::connectToBus(address, name);
}

} // namespace

DesktopNotifications::DesktopNotifications(const QString& busAddress, QObject* parent)
    : QObject(parent), bus_(QDBusConnection(QString())),
      connectionName_(QStringLiteral("lumivex-notifications-") + QUuid::createUuid().toString(QUuid::Id128)) {
    bus_ = connectSession(busAddress, connectionName_);
}

DesktopNotifications::~DesktopNotifications() {
    QDBusConnection::disconnectFromBus(connectionName_);
}

bool DesktopNotifications::serviceAvailable() const {
    if (!bus_.isConnected() || !bus_.interface()) return false;
    if (bus_.interface()->isServiceRegistered(service).value()) return true;
    const QStringList activatable = bus_.interface()->activatableServiceNames().value();
    return activatable.contains(service);
}

Result<uint> DesktopNotifications::notify(const Notification& n, ActionHandler onAction, ClosedHandler onClosed) {
    if (!bus_.isConnected())
        return Error::make(NotificationReason::noSessionBus,
                           QStringLiteral("There is no desktop session to show notifications in."));
    if (!serviceAvailable())
        return Error::make(NotificationReason::noService,
                           QStringLiteral("No notification service runs in this desktop session."));
    if (!subscribed_) {
        bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString)));
        bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                     SLOT(onNotificationClosed(uint, uint)));
        subscribed_ = true;
    }
    QStringList actions;
    for (const auto& [key, label] : n.actions)
        actions << key << label;
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(n.urgent ? 2 : 1));
    hints.insert(QStringLiteral("category"), QStringLiteral("device"));
    if (!n.desktopEntry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), n.desktopEntry);
    // Servers that read markup in the body would take a device name such as "<b>" for it.
    QString body = n.body.toHtmlEscaped();
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call << n.appName << uint(0) << n.icon << n.title << body << actions << hints << int(n.urgent ? 0 : -1);
    const QDBusReply<uint> reply = bus_.call(call, QDBus::Block, 5000);
    if (!reply.isValid())
        return Error::make(NotificationReason::refused,
                           QStringLiteral("The notification service refused the notification."),
                           reply.error().message());
    handlers_[reply.value()] = Handlers{std::move(onAction), std::move(onClosed)};
    return reply.value();
}

void DesktopNotifications::close(uint id) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
    call << id;
    bus_.call(call, QDBus::NoBlock);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& actionKey) {
    const auto it = handlers_.find(id);
    if (it == handlers_.end() || !it->second.onAction) return;
    const ActionHandler handler = it->second.onAction; // may close (and forget) the notification
    handler(actionKey);
}

void DesktopNotifications::onNotificationClosed(uint id, uint) {
    const auto it = handlers_.find(id);
    if (it == handlers_.end()) return;
    const ClosedHandler handler = std::move(it->second.onClosed);
    handlers_.erase(it);
    if (handler) handler();
}

} // namespace lumivex
