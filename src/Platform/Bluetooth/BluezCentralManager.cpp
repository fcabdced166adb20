#include "BluezCentralManager.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <atomic>
#include <type_traits>

namespace lumivex {

namespace {

const QString kService = QStringLiteral("org.bluez");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kDevice = QStringLiteral("org.bluez.Device1");

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;

QString systemBusAddress(const QString& given) {
    if (!given.isEmpty()) return given;
    const QString env = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return env.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : env;
}

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("lumivex-bluez-%1").arg(counter.fetch_add(1));
}

bool isAccessError(const QString& errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
           errorName == QLatin1String("org.bluez.Error.NotAuthorized") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.AuthFailed");
}

// BlueZ's dictionaries arrive as D-Bus arguments still to be read; a value of another type
// (an older BlueZ, a mock) is taken as absent rather than misread.
template <typename Key> std::map<Key, QByteArray> byteMap(const QVariant& value, const char* signature) {
    std::map<Key, QByteArray> out;
    if constexpr (std::is_same_v<Key, QString>) {
        if (value.userType() == qMetaTypeId<QVariantMap>()) { // a{sv} read already
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                out[it.key()] = it.value().toByteArray();
            return out;
        }
    }
    if (value.userType() != qMetaTypeId<QDBusArgument>()) return out;
    const QDBusArgument arg = value.value<QDBusArgument>();
    if (arg.currentSignature() != QLatin1String(signature)) return out;
    arg.beginMap();
    while (!arg.atEnd()) {
        Key key{};
        QDBusVariant entry;
        arg.beginMapEntry();
        arg >> key >> entry;
        arg.endMapEntry();
        const QVariant bytes = entry.variant();
        out[key] =
            bytes.userType() == qMetaTypeId<QDBusArgument>() ? qdbus_cast<QByteArray>(bytes) : bytes.toByteArray();
    }
    arg.endMap();
    return out;
}

// Folds the advertisement properties among `changed` (and those BlueZ dropped) into the
// device's data; a new data object only when something really changed.
void applyAdvertisement(std::shared_ptr<const AdvertisementData>& current, const QVariantMap& changed,
                        const QStringList& invalidated = {}) {
    static const QString manufacturer = QStringLiteral("ManufacturerData"), service = QStringLiteral("ServiceData"),
                         uuids = QStringLiteral("UUIDs"), appearance = QStringLiteral("Appearance");
    const auto has = [&](const QString& key) { return changed.contains(key) || invalidated.contains(key); };
    if (!has(manufacturer) && !has(service) && !has(uuids) && !has(appearance)) return;
    AdvertisementData data = current ? *current : AdvertisementData();
    if (has(manufacturer)) data.manufacturerData = byteMap<quint16>(changed.value(manufacturer), "a{qv}");
    if (has(service)) {
        data.serviceData.clear();
        for (const auto& [uuid, bytes] : byteMap<QString>(changed.value(service), "a{sv}")) {
            const QString normalized = AdvertisementData::normalizedUuid(uuid);
            if (!normalized.isEmpty()) data.serviceData[normalized] = bytes;
        }
    }
    if (has(uuids)) {
        data.serviceUuids.clear();
        const QVariant v = changed.value(uuids);
        const QStringList list =
            v.userType() == qMetaTypeId<QDBusArgument>() ? qdbus_cast<QStringList>(v) : v.toStringList();
        for (const QString& uuid : list) {
            const QString normalized = AdvertisementData::normalizedUuid(uuid);
            if (!normalized.isEmpty()) data.serviceUuids << normalized;
        }
    }
    if (has(appearance)) {
        bool ok = false;
        const uint value = changed.value(appearance).toUInt(&ok);
        // 0 is the "unknown" appearance: nothing said.
        data.appearance = ok && value > 0 && value <= 0xFFFF ? std::optional(std::uint16_t(value)) : std::nullopt;
    }
    if (current ? *current == data : data.isEmpty()) return;
    current = data.isEmpty() ? nullptr : std::make_shared<const AdvertisementData>(std::move(data));
}

std::optional<QString> nameFrom(const QVariantMap& properties) {
    // "Name" is what the device advertised; "Alias" falls back to the address, which is no name.
    const auto it = properties.constFind(QStringLiteral("Name"));
    if (it == properties.constEnd()) return std::nullopt;
    // Any device nearby chooses its name: nothing in it may reorder or hide text.
    const QString name = UntrustedText::cleaned(it->toString());
    if (name.isEmpty()) return std::nullopt;
    return name;
}

} // namespace

BluezCentralManager::BluezCentralManager(CentralManagerDelegate& delegate, const QString& busAddress)
    : delegate_(delegate), connectionName_(nextConnectionName()),
      bus_(QDBusConnection::connectToBus(systemBusAddress(busAddress), connectionName_)) {
    if (!bus_.isConnected()) {
        // No system bus means no BlueZ. Reported on a later turn like every state.
        QPointer<BluezCentralManager> self(this);
        Scheduler::main().post([self] {
            if (self) self->setState(CentralManagerState::unsupported);
        });
        return;
    }
    bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesAdded"), this,
                 SLOT(onInterfacesAdded(QDBusMessage)));
    bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                 SLOT(onInterfacesRemoved(QDBusMessage)));
    // Any path: every device object announces its RSSI changes here.
    bus_.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(onPropertiesChanged(QDBusMessage)));
    watcher_ = new QDBusServiceWatcher(
        kService, bus_, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    QObject::connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &BluezCentralManager::onBluezAppeared);
    QObject::connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &BluezCentralManager::onBluezVanished);
    refresh();
}

BluezCentralManager::~BluezCentralManager() {
    if (bus_.isConnected() && scanning_ && !adapterPath_.isEmpty()) {
        // BlueZ would end our discovery session when we leave the bus anyway; say it politely.
        auto call = adapterCall(kAdapter, QStringLiteral("StopDiscovery"));
        call.setAutoStartService(false);
        bus_.call(call, QDBus::NoBlock);
    }
    delete watcher_;
    watcher_ = nullptr;
    QDBusConnection::disconnectFromBus(connectionName_);
}

QUuid BluezCentralManager::identifierFor(const QString& adapterAddress, const QString& deviceAddress) {
    static const QUuid ns = QUuid::fromString(QLatin1String("c5d1a0f4-8b0e-4a55-9f0f-6f3b1e2d7a90"));
    return QUuid::createUuidV5(ns, adapterAddress.toUpper() + QLatin1Char('/') + deviceAddress.toUpper());
}

QDBusMessage BluezCentralManager::adapterCall(const QString& interface, const QString& method) const {
    return QDBusMessage::createMethodCall(kService, adapterPath_, interface, method);
}

void BluezCentralManager::refresh() {
    const int generation = ++refreshGeneration_;
    auto call = QDBusMessage::createMethodCall(kService, QStringLiteral("/"), kObjectManager,
                                               QStringLiteral("GetManagedObjects"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (generation == refreshGeneration_) onManagedObjects(w);
    });
}

void BluezCentralManager::onManagedObjects(QDBusPendingCallWatcher* watcher) {
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        setState(isAccessError(reply.errorName()) ? CentralManagerState::unauthorized
                                                  : CentralManagerState::unsupported);
        return;
    }
    const auto objects = qdbus_cast<ManagedObjects>(reply.arguments().value(0));
    adapterPath_.clear();
    adapterAddress_.clear();
    devices_.clear();
    pathById_.clear();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (it.value().contains(kAdapter)) {
            adapterPath_ = it.key().path();
            adapterAddress_ = it.value().value(kAdapter).value(QStringLiteral("Address")).toString();
            break;
        }
    }
    if (adapterPath_.isEmpty()) {
        setState(CentralManagerState::unsupported);
        return;
    }
    // Devices BlueZ already knows were heard before; they are reported when next heard.
    const QString prefix = adapterPath_ + QLatin1Char('/');
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (it.key().path().startsWith(prefix) && it.value().contains(kDevice))
            addDevice(it.key().path(), it.value().value(kDevice));
    }
    const bool powered =
        objects.value(QDBusObjectPath(adapterPath_)).value(kAdapter).value(QStringLiteral("Powered")).toBool();
    setState(powered ? CentralManagerState::poweredOn : CentralManagerState::poweredOff);
}

void BluezCentralManager::addDevice(const QString& path, const QVariantMap& properties) {
    KnownDevice device;
    device.address = properties.value(QStringLiteral("Address")).toString();
    device.name = nameFrom(properties);
    device.identifier = identifierFor(adapterAddress_, device.address);
    device.connected = properties.value(QStringLiteral("Connected")).toBool();
    applyAdvertisement(device.advertisement, properties);
    pathById_.insert(device.identifier, path);
    devices_[path] = std::move(device);
}

void BluezCentralManager::onInterfacesAdded(const QDBusMessage& message) {
    const QString path = message.arguments().value(0).value<QDBusObjectPath>().path();
    const auto interfaces = qdbus_cast<InterfaceMap>(message.arguments().value(1));
    if (interfaces.contains(kAdapter) && adapterPath_.isEmpty()) {
        // An adapter was plugged in while we had none: take it from a fresh listing.
        refresh();
        return;
    }
    if (!interfaces.contains(kDevice) || adapterPath_.isEmpty() || !path.startsWith(adapterPath_ + QLatin1Char('/')))
        return;
    const QVariantMap properties = interfaces.value(kDevice);
    addDevice(path, properties);
    // A device object appears when BlueZ first hears it; with an RSSI it was an advertisement.
    if (scanning_ && properties.contains(QStringLiteral("RSSI"))) {
        delegate_.centralManagerDidDiscover(*this, devices_[path].peripheral(),
                                            properties.value(QStringLiteral("RSSI")).toInt());
    }
}

void BluezCentralManager::onInterfacesRemoved(const QDBusMessage& message) {
    const QString path = message.arguments().value(0).value<QDBusObjectPath>().path();
    const QStringList interfaces = qdbus_cast<QStringList>(message.arguments().value(1));
    if (!adapterPath_.isEmpty() && path == adapterPath_ && interfaces.contains(kAdapter)) {
        adapterPath_.clear();
        adapterAddress_.clear();
        devices_.clear();
        pathById_.clear();
        setState(CentralManagerState::unsupported);
        refresh(); // another adapter may remain
        return;
    }
    if (interfaces.contains(kDevice)) {
        const auto it = devices_.find(path);
        if (it != devices_.end()) {
            pathById_.remove(it->second.identifier);
            devices_.erase(it);
        }
    }
}

void BluezCentralManager::onPropertiesChanged(const QDBusMessage& message) {
    const QString interface = message.arguments().value(0).toString();
    const auto changed = qdbus_cast<QVariantMap>(message.arguments().value(1));
    const QString path = message.path();
    if (interface == kAdapter && path == adapterPath_) {
        const auto powered = changed.constFind(QStringLiteral("Powered"));
        if (powered != changed.constEnd())
            setState(powered->toBool() ? CentralManagerState::poweredOn : CentralManagerState::poweredOff);
        return;
    }
    if (interface == kDevice) deviceChanged(path, changed, qdbus_cast<QStringList>(message.arguments().value(2)));
}

void BluezCentralManager::deviceChanged(const QString& path, const QVariantMap& changed,
                                        const QStringList& invalidated) {
    const auto it = devices_.find(path);
    if (it == devices_.end()) return;
    auto& device = it->second;
    if (const auto name = nameFrom(changed)) device.name = name;
    applyAdvertisement(device.advertisement, changed, invalidated);
    const auto connected = changed.constFind(QStringLiteral("Connected"));
    if (connected != changed.constEnd()) device.connected = connected->toBool();
    const auto rssi = changed.constFind(QStringLiteral("RSSI"));
    // With a discovery filter set, BlueZ announces every advertisement as an RSSI change.
    if (rssi != changed.constEnd() && scanning_)
        delegate_.centralManagerDidDiscover(*this, device.peripheral(), rssi->toInt());
}

void BluezCentralManager::onBluezAppeared() {
    refresh();
}

void BluezCentralManager::onBluezVanished() {
    adapterPath_.clear();
    adapterAddress_.clear();
    devices_.clear();
    pathById_.clear();
    ++refreshGeneration_;
    setState(CentralManagerState::unsupported);
}

void BluezCentralManager::setState(CentralManagerState state) {
    if (state != CentralManagerState::poweredOn) scanning_ = false;
    if (state == state_) return;
    state_ = state;
    delegate_.centralManagerDidUpdateState(*this);
}

void BluezCentralManager::scanForPeripherals() {
    // As on the phone, a scan asked for while the radio is not on is forgotten.
    if (state_ != CentralManagerState::poweredOn || adapterPath_.isEmpty()) return;
    scanning_ = true;
    startDiscovery();
}

void BluezCentralManager::startDiscovery() {
    // LE only, and every advertisement reported (not only the first of each device). The
    // filter has no service UUIDs: every advertising peripheral is wanted.
    auto filter = adapterCall(kAdapter, QStringLiteral("SetDiscoveryFilter"));
    QVariantMap options;
    options.insert(QStringLiteral("Transport"), QStringLiteral("le"));
    options.insert(QStringLiteral("DuplicateData"), true);
    filter << options;
    bus_.asyncCall(filter); // an older BlueZ may refuse the filter; discovery still runs
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(adapterCall(kAdapter, QStringLiteral("StartDiscovery"))), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        if (reply.type() != QDBusMessage::ErrorMessage) return;
        const QString error = reply.errorName();
        if (isAccessError(error)) {
            setState(CentralManagerState::unauthorized);
        } else if (error != QLatin1String("org.bluez.Error.InProgress") &&
                   error != QLatin1String("org.bluez.Error.NotReady")) {
            // NotReady: the adapter is going off, which its Powered change reports.
            console::print(QStringLiteral("Bluetooth discovery failed: ") + reply.errorMessage());
        }
    });
}

void BluezCentralManager::stopScan() {
    if (!scanning_) return;
    scanning_ = false;
    if (!adapterPath_.isEmpty()) bus_.asyncCall(adapterCall(kAdapter, QStringLiteral("StopDiscovery")));
}

void BluezCentralManager::connect(const RadioPeripheral& peripheral) {
    if (state_ != CentralManagerState::poweredOn) return;
    const auto pathIt = pathById_.constFind(peripheral.identifier);
    if (pathIt == pathById_.constEnd()) return;
    const QString path = *pathIt;
    auto& device = devices_[path];
    // One attempt at a time per device: BlueZ would only answer the others "in progress".
    if (device.connected || device.connectPending) return;
    device.connectPending = true;
    auto call = QDBusMessage::createMethodCall(kService, path, kDevice, QStringLiteral("Connect"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const auto it = devices_.find(path);
        if (it == devices_.end()) return;
        it->second.connectPending = false;
        if (w->isError()) return; // best effort: failures are not observed
        it->second.connected = true;
        delegate_.centralManagerDidConnect(*this, it->second.peripheral());
    });
}

} // namespace lumivex
