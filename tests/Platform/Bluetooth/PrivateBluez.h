#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <map>
#include <memory>

namespace lumivex::testing {

// A private system-type D-Bus daemon on a unix socket in a temporary folder, with
// python3-dbusmock's BlueZ 5 template on it. Nothing of the machine's own buses is touched.
class PrivateBluez {
  public:
    struct Options {
        bool startBluez = true;        // false: a bus without BlueZ on it
        bool refuseBluezCalls = false; // the bus policy denies every call to BlueZ
    };

    PrivateBluez() = default;
    ~PrivateBluez();

    // Empty when it runs; otherwise why it could not (a missing tool skips the test).
    QString start(Options options);
    void stop();

    QString address() const { return address_; }
    // A method call on the mock (blocking), e.g. AddAdapter on /org/bluez, org.bluez.Mock.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {});
    QString addAdapter(const QString& name = QStringLiteral("hci0"));
    QString addDevice(const QString& address, const QString& name, const QString& adapter = QStringLiteral("hci0"));
    void updateProperties(const QString& path, const QString& interface, const QVariantMap& properties);
    // Properties.Set, which (unlike UpdateProperties) can carry a dictionary value such as
    // ManufacturerData; it announces the change with PropertiesChanged. Empty when it worked.
    QString setProperty(const QString& path, const QString& interface, const QString& name, const QVariant& value);
    // D-Bus values of BlueZ's dictionaries: a{qv} and a{sv} of byte arrays.
    static QVariant manufacturerData(const std::map<quint16, QByteArray>& data);
    static QVariant serviceData(const std::map<QString, QByteArray>& data);
    QVariant property(const QString& path, const QString& interface, const QString& name);

    static QString findPythonWithDbusmock();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> mock_;
    QString address_;
    QString connectionName_;
    QDBusConnection bus_{QString()};
};

} // namespace lumivex::testing
