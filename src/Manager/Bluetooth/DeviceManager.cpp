#include "DeviceManager.h"

#include "Platform/Core/Scheduler.h"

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

const std::shared_ptr<const DeviceVerdict>& DeviceManager::verdictFor(const RadioPeripheral& peripheral) {
    Judged& judged = judged_[peripheral.identifier];
    if (!judged.verdict || judged.name != peripheral.name || judged.advertisement != peripheral.advertisement) {
        judged = {peripheral.name, peripheral.advertisement,
                  std::make_shared<const DeviceVerdict>(
                      deviceKinds_->classify(peripheral.name, peripheral.advertisement.get()))};
    }
    return judged.verdict;
}

const DevicePtr& DeviceManager::storedDevice(const QUuid& id) const {
    static const DevicePtr none;
    const auto it = storedIndex_.constFind(id);
    return it == storedIndex_.constEnd() ? none : stored_[*it];
}

bool DeviceManager::shouldConnect(const QUuid& identifier) {
    // Asked right after the merge, which brought the stored devices up to date.
    return storedIndex_.contains(identifier);
}

bool DeviceManager::shouldKeep(const QUuid& identifier) {
    return storedIndex_.contains(identifier);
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
            const DevicePtr& s = storedDevice(change.id);
            if (!s || s->location == change.location) continue;
            s->location = change.location;
            rebuildNeeded_ = true;
        }
    }
    if (storedIsCurrent_) return stored_;
    // A store that cannot be read (a full disk, a damaged file) is not asked at every
    // advertisement.
    const double now = Scheduler::main().now();
    if (readFailedAt_ && now - *readFailedAt_ < storeRetrySeconds) return stored_;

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
    // A failed read publishes no tracked devices and is tried again a little later.
    storedIsCurrent_ = fetched.ok();
    readFailedAt_ = fetched ? std::nullopt : std::optional(now);
    stored_ = fetched ? std::move(*fetched) : std::vector<DevicePtr>();
    storedIndex_.clear();
    for (std::size_t i = 0; i < stored_.size(); ++i)
        if (!storedIndex_.contains(stored_[i]->id)) storedIndex_.insert(stored_[i]->id, i);
    rebuildNeeded_ = true;
    return stored_;
}

DevicePtr DeviceManager::heardDevice(const Peripheral& p, const QString& unknown, const DevicePtr& stored) {
    auto device = std::make_shared<Device>(p.peripheral.identifier, p.peripheral.name.value_or(unknown), p.rssi);
    device->verdict = verdictFor(p.peripheral);
    if (stored) {
        locationManager_->requestCurrentLocation([&](const Location& here) {
            device->location = here;
            // The stored position is known: writing the one it already holds changes nothing.
            // A failed write has its console line; the list carries the fresh position anyway.
            if (stored->location != here) {
                static_cast<void>(repository_->update(*device));
                stored->location = here;
            }
        });
    }
    return device;
}

void DeviceManager::rebuild() {
    const auto& peripherals = bluetoothManager_->peripherals();
    const QString unknown = unknownNameText();
    list_.untracked_.clear();
    list_.tracked_.clear();
    list_.untrackedIndex_.clear();
    list_.trackedIndex_.clear();
    list_.dropped_ = bluetoothManager_->droppedCount();

    // Verdicts of peripherals no longer listed go with them.
    QHash<QUuid, Judged> judged;
    judged.reserve(qsizetype(peripherals.size()));
    for (const auto& p : peripherals) {
        const auto it = judged_.constFind(p.peripheral.identifier);
        if (it != judged_.constEnd()) judged.insert(p.peripheral.identifier, *it);
    }
    judged_.swap(judged);

    for (const auto& s : stored_) {
        list_.trackedIndex_.insert(s->id, list_.tracked_.size()); // the last of equal ids; see below
        // A copy: what a screen does with a published device must not reach the cache.
        list_.tracked_.push_back({std::make_shared<Device>(*s), true});
    }
    // Equal stored ids (a file edited by hand) each keep their entry; the index names the first.
    for (std::size_t i = list_.tracked_.size(); i-- > 0;)
        list_.trackedIndex_.insert(list_.tracked_[i].device->id, i);

    for (const auto& p : peripherals) {
        const QUuid& id = p.peripheral.identifier;
        const DevicePtr& stored = storedDevice(id);
        if (!stored) {
            list_.untrackedIndex_.insert(id, list_.untracked_.size());
            list_.untracked_.push_back({heardDevice(p, unknown, nullptr), false});
            continue;
        }
        // One of the user's own, heard: stamped with where the phone is now.
        const DevicePtr device = heardDevice(p, unknown, stored);
        for (auto& model : list_.tracked_)
            if (model.device->id == id) model.device = device;
    }
    listGeneration_ = bluetoothManager_->generation();
    listRestarts_ = bluetoothManager_->restartCount();
}

void DeviceManager::compact() {
    const BluetoothManager& scanner = *bluetoothManager_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list_.untracked_.size(); ++i) {
        if (!scanner.indexOf(list_.untracked_[i].device->id)) continue;
        if (kept != i) list_.untracked_[kept] = std::move(list_.untracked_[i]);
        ++kept;
    }
    list_.untracked_.resize(kept);
    list_.untrackedIndex_.clear();
    list_.untrackedIndex_.reserve(qsizetype(kept));
    for (std::size_t i = 0; i < kept; ++i)
        list_.untrackedIndex_.insert(list_.untracked_[i].device->id, i);
    for (auto it = judged_.begin(); it != judged_.end();)
        it = scanner.indexOf(it.key()) ? std::next(it) : judged_.erase(it);
    list_.dropped_ = scanner.droppedCount();
    listGeneration_ = scanner.generation();
}

void DeviceManager::didUpdatePeripherals() {
    storedDevices();
    const auto& discovery = bluetoothManager_->lastDiscovery();
    const auto& peripherals = bluetoothManager_->peripherals();

    DeviceListUpdate update;
    update.list = &list_;
    if (rebuildNeeded_ || listRestarts_ != bluetoothManager_->restartCount() || discovery.index >= peripherals.size()) {
        rebuildNeeded_ = false;
        rebuild();
        update.kind = DeviceListUpdate::Kind::rebuilt;
        allDevices.send(update);
        return;
    }
    // A full list let peripherals go to make room for this one: their entries go too.
    const bool compacted = listGeneration_ != bluetoothManager_->generation();
    if (compacted) compact();

    const Peripheral& p = peripherals[discovery.index];
    const QUuid& id = p.peripheral.identifier;
    const DevicePtr& stored = storedDevice(id);
    const DevicePtr device = heardDevice(p, unknownNameText(), stored);
    if (stored) {
        const std::size_t first = list_.trackedIndex_.value(id);
        std::size_t replaced = 0;
        for (std::size_t i = first; i < list_.tracked_.size(); ++i) {
            if (list_.tracked_[i].device->id != id) continue;
            list_.tracked_[i].device = device;
            ++replaced;
        }
        update.kind = replaced == 1 ? DeviceListUpdate::Kind::changed : DeviceListUpdate::Kind::rebuilt;
        update.index = list_.untracked_.size() + first;
    } else if (const auto it = list_.untrackedIndex_.constFind(id); it != list_.untrackedIndex_.constEnd()) {
        list_.untracked_[*it].device = device;
        update.kind = DeviceListUpdate::Kind::changed;
        update.index = *it;
    } else {
        // Discovered just now: the newest of the untracked devices, before the tracked ones.
        list_.untrackedIndex_.insert(id, list_.untracked_.size());
        list_.untracked_.push_back({device, false});
        update.kind = DeviceListUpdate::Kind::inserted;
        update.index = list_.untracked_.size() - 1;
    }
    if (compacted) update.kind = DeviceListUpdate::Kind::rebuilt;
    allDevices.send(update);
}

} // namespace lumivex
