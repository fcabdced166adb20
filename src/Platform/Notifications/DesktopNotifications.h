#pragma once

#include "Platform/Core/Result.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace lumivex {

// Why a notification could not be shown.
enum class NotificationReason {
    noSessionBus, // no D-Bus session (a console login, a system service)
    noService,    // nothing on the bus shows notifications (no desktop, or one without)
    refused,      // the notification service answered with an error
};

template <> struct ErrorReason<NotificationReason> { static constexpr auto domain = ErrorDomain::platform; };

// Desktop notifications over org.freedesktop.Notifications on the session bus (GNOME, KDE,
// Xfce, dunst, mako…), with actions. Made and used on the main thread, whose event loop
// delivers the bus; actions and closings come back there.
class DesktopNotifications final : public QObject {
    Q_OBJECT
  public:
    struct Notification {
        QString appName = QStringLiteral("Lumivex");
        QString icon;  // a theme icon name or a file URL; empty for none
        QString title; // the summary
        QString body;  // plain text (bodies with markup are escaped)
        // Action keys and their labels, in order. "default" is the click on the notification.
        std::vector<std::pair<QString, QString>> actions;
        bool urgent = false; // stays until the user acts (urgency critical)
        QString desktopEntry = QStringLiteral("lumivex");
    };
    using ActionHandler = std::function<void(const QString& actionKey)>;
    using ClosedHandler = std::function<void()>;

    // The session bus ($DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus; never one
    // started for the purpose), or the one at `busAddress`.
    explicit DesktopNotifications(const QString& busAddress = {}, QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // Whether a notification service is on the bus now (running or startable).
    bool serviceAvailable() const;

    // Shows `n`; `onAction` runs for an action the user picks, `onClosed` once it is gone (either
    // may be empty). The error says why nothing was shown.
    Result<uint> notify(const Notification& n, ActionHandler onAction = {}, ClosedHandler onClosed = {});
    void close(uint id);

  private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

  private:
    QDBusConnection bus_;
    QString connectionName_;
    bool subscribed_ = false;
    struct Handlers {
        ActionHandler onAction;
        ClosedHandler onClosed;
    };
    std::map<uint, Handlers> handlers_;
};

} // namespace lumivex
