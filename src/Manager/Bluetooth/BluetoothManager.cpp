#include "BluetoothManager.h"

#include <algorithm>

namespace lumivex {

BluetoothManager::BluetoothManager(const CentralFactory& makeCentral) {
    centralManager_ = makeCentral ? makeCentral(*this) : CentralManager::create(*this);
}

BluetoothManager::~BluetoothManager() = default;

void BluetoothManager::restartScan() {
    peripherals_.clear();
    lastHeard_.clear();
    index_.clear();
    dropped_ = 0;
    ++generation_;
    ++restarts_;
    if (centralManager_) centralManager_->scanForPeripherals();
}

void BluetoothManager::stopScan() {
    if (centralManager_) centralManager_->stopScan();
}

std::optional<std::size_t> BluetoothManager::indexOf(const QUuid& identifier) const {
    const auto it = index_.constFind(identifier);
    if (it == index_.constEnd()) return std::nullopt;
    return *it;
}

void BluetoothManager::setMaxPeripherals(std::size_t count) {
    maxPeripherals_ = std::max<std::size_t>(count, 10);
}

void BluetoothManager::centralManagerDidUpdateState(CentralManager& central) {
    bool authorized = false;
    bool on = false;
    switch (central.state()) {
    case CentralManagerState::poweredOn:
        authorized = true;
        on = true;
        break;
    case CentralManagerState::poweredOff:
        authorized = true;
        on = false;
        break;
    case CentralManagerState::unauthorized:
        authorized = false;
        on = true;
        break;
    default:
        return; // unknown, resetting, unsupported: nothing to tell
    }
    if (delegate_) {
        delegate_->didChangeAuthorization(authorized);
        delegate_->didChangePowerState(on);
    }
    // Scanning starts (and resumes after the radio comes back) by itself; the list is kept.
    if (central.state() == CentralManagerState::poweredOn) central.scanForPeripherals();
}

void BluetoothManager::makeRoom() {
    const std::size_t keep = maxPeripherals_ - maxPeripherals_ / 10;
    // The heard-count below which an entry goes: the (size - keep)th oldest among those that
    // may go. Ties cannot happen: every advertisement has its own count.
    std::vector<std::uint64_t> candidates;
    candidates.reserve(peripherals_.size());
    for (std::size_t i = 0; i < peripherals_.size(); ++i)
        if (!delegate_ || !delegate_->shouldKeep(peripherals_[i].peripheral.identifier))
            candidates.push_back(lastHeard_[i]);
    const std::size_t excess = peripherals_.size() - keep;
    if (candidates.empty()) return; // all of them the user's own: nothing may go
    const std::size_t goes = std::min(excess, candidates.size());
    std::nth_element(candidates.begin(), candidates.begin() + std::ptrdiff_t(goes - 1), candidates.end());
    const std::uint64_t newestGoing = candidates[goes - 1];

    std::size_t kept = 0;
    for (std::size_t i = 0; i < peripherals_.size(); ++i) {
        const bool goesNow = lastHeard_[i] <= newestGoing &&
                             !(delegate_ && delegate_->shouldKeep(peripherals_[i].peripheral.identifier));
        if (goesNow) continue;
        if (kept != i) {
            peripherals_[kept] = std::move(peripherals_[i]);
            lastHeard_[kept] = lastHeard_[i];
        }
        ++kept;
    }
    dropped_ += peripherals_.size() - kept;
    peripherals_.resize(kept);
    lastHeard_.resize(kept);
    index_.clear();
    index_.reserve(qsizetype(maxPeripherals_));
    for (std::size_t i = 0; i < peripherals_.size(); ++i)
        index_.insert(peripherals_[i].peripheral.identifier, i);
    ++generation_;
}

void BluetoothManager::centralManagerDidDiscover(CentralManager& central, const RadioPeripheral& peripheral, int rssi) {
    ++heardCount_;
    // Stored as reported: 127 ("not available") included, no smoothing.
    if (const auto it = index_.constFind(peripheral.identifier); it != index_.constEnd()) {
        peripherals_[*it] = Peripheral{peripheral, rssi};
        lastHeard_[*it] = heardCount_;
        lastDiscovery_ = {*it, false};
    } else {
        if (peripherals_.size() >= maxPeripherals_) makeRoom();
        index_.insert(peripheral.identifier, peripherals_.size());
        peripherals_.push_back(Peripheral{peripheral, rssi});
        lastHeard_.push_back(heardCount_);
        lastDiscovery_ = {peripherals_.size() - 1, true};
    }
    if (delegate_) delegate_->didUpdatePeripherals();
    if (delegate_ && delegate_->shouldConnect(peripheral.identifier)) central.connect(peripheral);
}

} // namespace lumivex
