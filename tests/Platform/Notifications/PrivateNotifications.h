#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace lumivex::testing {

// A private session-type D-Bus daemon in a temporary folder with python3-dbusmock's
// notification_daemon template on it, which logs every call it gets. Nothing of the
// machine's own buses is touched.
class PrivateNotifications {
  public:
    PrivateNotifications() = default;
    ~PrivateNotifications();

    // Empty when it runs; otherwise why not (a missing tool skips the test). Without
    // `startDaemon` the bus has no notification service on it.
    QString start(bool startDaemon = true);

    QString address() const { return address_; }
    // What the mock was asked so far, one call per line ("... Notify 'Lumivex' 0 ...").
    QString log() const;
    // The user picks `action` on notification `id`, or closes it.
    void invokeAction(uint id, const QString& action);
    void closeByUser(uint id);

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> mock_;
    QString address_;
    QString connectionName_;
    QDBusConnection bus_{QString()};
};

} // namespace lumivex::testing
