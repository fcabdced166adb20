#pragma once

#include "CentralManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <map>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace lumivex {

// The system's Bluetooth adapter through BlueZ, spoken to directly over the system D-Bus.
//
// D-Bus rather than Qt Bluetooth: BlueZ announces every advertisement as a change of the
// device's RSSI property, and the adapter's Powered property and the AccessDenied error
// map straight onto the radio states, while Qt Bluetooth's discovery agent hides repeated
// advertisements behind its own caching, stops by itself after a time-out, and would
// connect through a GATT controller where a plain Device1.Connect is all that is needed.
//
// What a device advertises besides its name (ManufacturerData, ServiceData, UUIDs,
// Appearance) is read from the same properties and handed on with every discovery.
//
// The first adapter BlueZ lists is used. No adapter, no BlueZ or no system bus: the radio
// is unsupported. Must be made on the main thread, whose event loop delivers the bus.
class BluezCentralManager final : public QObject, public CentralManager {
    Q_OBJECT
  public:
    // `busAddress` empty: $DBUS_SYSTEM_BUS_ADDRESS, else the standard system bus socket.
    explicit BluezCentralManager(CentralManagerDelegate& delegate, const QString& busAddress = {});
    ~BluezCentralManager() override;

    CentralManagerState state() const override { return state_; }
    void scanForPeripherals() override;
    void stopScan() override;
    bool isScanning() const override { return scanning_; }
    void connect(const RadioPeripheral& peripheral) override;

    // The identifier a device gets: the same for the same adapter and device address.
    static QUuid identifierFor(const QString& adapterAddress, const QString& deviceAddress);

  private Q_SLOTS:
    void onInterfacesAdded(const QDBusMessage& message);
    void onInterfacesRemoved(const QDBusMessage& message);
    void onPropertiesChanged(const QDBusMessage& message);
    void onBluezAppeared();
    void onBluezVanished();

  private:
    struct KnownDevice {
        QString address;
        std::optional<QString> name;
        QUuid identifier;
        std::shared_ptr<const AdvertisementData> advertisement;
        bool connected = false;
        bool connectPending = false;

        RadioPeripheral peripheral() const { return {identifier, name, advertisement}; }
    };

    void refresh();
    void onManagedObjects(QDBusPendingCallWatcher* watcher);
    void adoptAdapter(const QString& path, const QVariantMap& properties);
    void addDevice(const QString& path, const QVariantMap& properties);
    void deviceChanged(const QString& path, const QVariantMap& changed, const QStringList& invalidated);
    void setState(CentralManagerState state);
    void startDiscovery();
    QDBusMessage adapterCall(const QString& interface, const QString& method) const;

    CentralManagerDelegate& delegate_;
    QString connectionName_;
    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    CentralManagerState state_ = CentralManagerState::unknown;
    bool scanning_ = false;
    QString adapterPath_;
    QString adapterAddress_;
    std::map<QString, KnownDevice> devices_; // by object path
    QHash<QUuid, QString> pathById_;
    int refreshGeneration_ = 0;
};

} // namespace lumivex
