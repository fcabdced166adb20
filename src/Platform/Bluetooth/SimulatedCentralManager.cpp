#include "SimulatedCentralManager.h"

#include "Platform/Core/Scheduler.h"

namespace lumivex {

SimulatedCentralManager::SimulatedCentralManager(CentralManagerDelegate& delegate, SimulatedRadioScript script)
    : delegate_(delegate), script_(std::move(script)), played_(script_.peripherals.size(), 0) {
    startScript();
}

SimulatedCentralManager::~SimulatedCentralManager() {
    for (const auto& t : timers_)
        t.cancel();
}

void SimulatedCentralManager::startScript() {
    const auto scheduler = Scheduler::main();
    // The first report comes on a later turn, never from inside the constructor, so that
    // the owner can finish setting itself up.
    timers_.push_back(scheduler.after(0, [this] { setState(script_.initialState); }));
    for (const auto& change : script_.stateChanges) {
        const auto state = change.state;
        timers_.push_back(scheduler.after(change.at, [this, state] { setState(state); }));
    }
    for (std::size_t i = 0; i < script_.peripherals.size(); ++i) {
        const auto& p = script_.peripherals[i];
        timers_.push_back(scheduler.after(p.start, [this, i] {
            playAdvertisement(i);
            timers_.push_back(
                Scheduler::main().every(script_.peripherals[i].interval, [this, i](const TimerHandle& self) {
                    const auto& until = script_.peripherals[i].until;
                    if (until && Scheduler::main().now() > *until + 1e-9) {
                        self.cancel();
                        return;
                    }
                    playAdvertisement(i);
                }));
        }));
    }
}

void SimulatedCentralManager::playAdvertisement(std::size_t index) {
    const auto& p = script_.peripherals[index];
    if (p.until && Scheduler::main().now() > *p.until + 1e-9) return;
    const int rssi = p.rssi[played_[index] % p.rssi.size()];
    ++played_[index];
    advertise(p.peripheral, rssi);
}

void SimulatedCentralManager::scanForPeripherals() {
    ++scanRequests_;
    // A radio that is not on cannot scan; the request is forgotten, as on the phone.
    if (state_ == CentralManagerState::poweredOn) scanning_ = true;
}

void SimulatedCentralManager::connect(const RadioPeripheral& peripheral) {
    ++connectRequests_;
    lastConnect_ = peripheral;
}

void SimulatedCentralManager::setState(CentralManagerState state) {
    state_ = state;
    if (state != CentralManagerState::poweredOn) scanning_ = false;
    delegate_.centralManagerDidUpdateState(*this);
}

void SimulatedCentralManager::advertise(const RadioPeripheral& peripheral, int rssi) {
    if (state_ != CentralManagerState::poweredOn || !scanning_) return;
    delegate_.centralManagerDidDiscover(*this, peripheral, rssi);
}

} // namespace lumivex
