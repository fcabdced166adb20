#include "DeviceManager.h"

namespace lumivex {

namespace {
std::function<QString()>& unknownName() {
    static std::function<QString()> text;
    return text;
}
} // namespace

DeviceManager::DeviceManager(const BluetoothManager::CentralFactory& radio,
                             std::shared_ptr<LocationManager> locationManager, std::shared_ptr<Repository> repository)
    : bluetoothManager_(std::make_unique<BluetoothManager>(radio)), locationManager_(std::move(locationManager)),
      repository_(std::move(repository)) {
    bluetoothManager_->setDelegate(this);
}

DeviceManager::~DeviceManager() {
    bluetoothManager_->setDelegate(nullptr);
}

void DeviceManager::setUnknownNameText(std::function<QString()> text) {
    unknownName() = std::move(text);
}

QString DeviceManager::unknownNameText() {
    const auto& text = unknownName();
    return text ? text() : QStringLiteral("UNKNOWN");
}

void DeviceManager::didChangeAuthorization(bool isAuthorized) {
    if (delegate_) delegate_->didChangeAuthorization(isAuthorized);
}

void DeviceManager::didChangePowerState(bool isOn) {
    if (delegate_) delegate_->didChangePowerState(isOn);
}

void DeviceManager::didUpdatePeripherals() {
    const auto& peripherals = bluetoothManager_->peripherals();
    const QString unknown = unknownNameText();

    // Fresh objects every time: lists published earlier keep the values they were sent with.
    std::vector<DevicePtr> heard;
    heard.reserve(peripherals.size());
    for (const auto& p : peripherals)
        heard.push_back(std::make_shared<Device>(p.peripheral.identifier, p.peripheral.name.value_or(unknown), p.rssi));

    const std::vector<DevicePtr> stored = repository_->fetchAll();

    std::vector<DeviceTrackedModel> tracked;
    tracked.reserve(stored.size());
    for (const auto& s : stored) {
        DevicePtr match;
        for (const auto& h : heard) {
            if (h->id == s->id) {
                match = h;
                break;
            }
        }
        if (!match) {
            tracked.push_back({s, true});
            continue;
        }
        locationManager_->requestCurrentLocation([&](const Location& here) {
            match->location = here;
            // The row was read just now: writing the position it already holds changes nothing.
            if (s->location != here) repository_->update(*match);
        });
        tracked.push_back({match, true});
    }

    std::vector<DeviceTrackedModel> list;
    list.reserve(heard.size() + tracked.size());
    for (auto& h : heard) {
        bool isStored = false;
        for (const auto& s : stored) {
            if (s->id == h->id) {
                isStored = true;
                break;
            }
        }
        if (!isStored) list.push_back({std::move(h), false});
    }
    list.insert(list.end(), std::make_move_iterator(tracked.begin()), std::make_move_iterator(tracked.end()));
    allDevices.send(list);
}

} // namespace lumivex
