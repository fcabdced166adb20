#include "DeviceManager.h"

namespace lumivex {

namespace {
std::function<QString()>& unknownName() {
    static std::function<QString()> text;
    return text;
}
} // namespace

DeviceManager::DeviceManager(const BluetoothManager::CentralFactory& radio,
                             std::shared_ptr<LocationManager> locationManager, std::shared_ptr<Repository> repository,
                             std::shared_ptr<const DeviceKindTable> deviceKinds)
    : bluetoothManager_(std::make_unique<BluetoothManager>(radio)), locationManager_(std::move(locationManager)),
      repository_(std::move(repository)),
      deviceKinds_(deviceKinds ? std::move(deviceKinds) : DeviceKindTable::shipped()) {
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

const std::shared_ptr<const DeviceVerdict>& DeviceManager::verdictAt(std::size_t index,
                                                                     const RadioPeripheral& peripheral) {
    if (index == judged_.size()) judged_.emplace_back();
    Judged& judged = judged_[index];
    if (!judged.verdict || judged.id != peripheral.identifier || judged.name != peripheral.name ||
        judged.advertisement != peripheral.advertisement) {
        judged = {peripheral.identifier, peripheral.name, peripheral.advertisement,
                  std::make_shared<const DeviceVerdict>(
                      deviceKinds_->classify(peripheral.name, peripheral.advertisement.get()))};
    }
    return judged.verdict;
}

bool DeviceManager::shouldConnect(const QUuid& identifier) {
    for (const auto& s : storedDevices())
        if (s->id == identifier) return true;
    return false;
}

const std::vector<DevicePtr>& DeviceManager::storedDevices() {
    using Kind = TrackedDeviceChange::Kind;
    if (pending_->any.load(std::memory_order_acquire)) {
        std::vector<TrackedDeviceChange> changes;
        {
            std::lock_guard lock(pending_->mutex);
            changes.swap(pending_->changes);
            pending_->any.store(false, std::memory_order_relaxed);
        }
        for (const auto& change : changes) {
            if (change.kind != Kind::updated) {
                storedIsCurrent_ = false;
                continue;
            }
            if (!storedIsCurrent_ || !change.location) continue;
            // The first stored device with the id is the one the repository updated.
            for (const auto& s : stored_) {
                if (s->id == change.id) {
                    s->location = change.location;
                    break;
                }
            }
        }
    }
    if (storedIsCurrent_) return stored_;

    if (!observingStore_) {
        observingStore_ = true;
        // Before the read, so that nothing saved after it goes unnoticed.
        storeChanges_ = repository_->observeChanges([pending = pending_](const TrackedDeviceChange& change) {
            std::lock_guard lock(pending->mutex);
            pending->changes.push_back(change);
            pending->any.store(true, std::memory_order_release);
        });
    }
    {
        // The read below sees every change reported so far.
        std::lock_guard lock(pending_->mutex);
        pending_->changes.clear();
        pending_->any.store(false, std::memory_order_relaxed);
    }
    auto fetched = repository_->fetchAllIfReadable();
    // A failed read publishes no tracked devices this time and is tried again next time.
    storedIsCurrent_ = fetched.ok();
    stored_ = fetched ? std::move(*fetched) : std::vector<DevicePtr>();
    return stored_;
}

void DeviceManager::didUpdatePeripherals() {
    const auto& peripherals = bluetoothManager_->peripherals();
    const QString unknown = unknownNameText();

    // Fresh objects every time: lists published earlier keep the values they were sent with.
    std::vector<DevicePtr> heard;
    heard.reserve(peripherals.size());
    if (judged_.size() > peripherals.size()) judged_.resize(peripherals.size()); // the scan restarted
    for (std::size_t i = 0; i < peripherals.size(); ++i) {
        const auto& p = peripherals[i];
        heard.push_back(std::make_shared<Device>(p.peripheral.identifier, p.peripheral.name.value_or(unknown), p.rssi));
        heard.back()->verdict = verdictAt(i, p.peripheral);
    }

    const std::vector<DevicePtr>& stored = storedDevices();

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
            // A copy: what a screen does with a published device must not reach the cache.
            tracked.push_back({std::make_shared<Device>(*s), true});
            continue;
        }
        locationManager_->requestCurrentLocation([&](const Location& here) {
            match->location = here;
            // The row was read just now: writing the position it already holds changes nothing.
            // A failed write has its console line; the list carries the fresh position anyway.
            if (s->location != here) static_cast<void>(repository_->update(*match));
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
