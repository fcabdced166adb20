#include "SimulatedCentralManager.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <functional>

namespace lumivex {

SimulatedCentralManager::SimulatedCentralManager(CentralManagerDelegate& delegate, SimulatedRadioScript script)
    : delegate_(delegate), script_(std::move(script)), played_(script_.peripherals.size(), 0) {
    startScript();
}

SimulatedCentralManager::~SimulatedCentralManager() {
    next_.cancel();
    for (const auto& t : timers_)
        t.cancel();
}

void SimulatedCentralManager::startScript() {
    const auto scheduler = Scheduler::main();
    startedAt_ = scheduler.now();
    // The first report comes on a later turn, never from inside the constructor, so that
    // the owner can finish setting itself up.
    timers_.push_back(scheduler.after(0, [this] { setState(script_.initialState); }));
    for (const auto& change : script_.stateChanges) {
        const auto state = change.state;
        timers_.push_back(scheduler.after(change.at, [this, state] { setState(state); }));
    }
    queue_.reserve(script_.peripherals.size());
    for (std::size_t i = 0; i < script_.peripherals.size(); ++i)
        queue_.push_back({script_.peripherals[i].start, i});
    std::make_heap(queue_.begin(), queue_.end(), std::greater<>());
    if (!queue_.empty()) armFor(queue_.front().at);
}

void SimulatedCentralManager::armFor(double at) {
    next_.cancel();
    const auto scheduler = Scheduler::main();
    next_ = scheduler.after(std::max(0.0, startedAt_ + at - scheduler.now()), [this] { playDue(); });
}

void SimulatedCentralManager::playDue() {
    next_ = {};
    // Everything due by now, in order of time: a timer that fires late plays what it owes.
    // Within half a millisecond counts as now: timers are set in whole milliseconds.
    const double now = Scheduler::main().now() - startedAt_;
    while (!queue_.empty() && queue_.front().at <= now + 5e-4) {
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>());
        const Due due = queue_.back();
        queue_.pop_back();
        const auto& p = script_.peripherals[due.index];
        if (p.until && due.at > *p.until + 1e-9) continue; // done advertising
        const int rssi = p.rssi[played_[due.index] % p.rssi.size()];
        ++played_[due.index];
        const double following = due.at + p.interval;
        if (!p.until || following <= *p.until + 1e-9) {
            queue_.push_back({following, due.index});
            std::push_heap(queue_.begin(), queue_.end(), std::greater<>());
        }
        advertise(p.peripheral, rssi);
    }
    if (!queue_.empty()) armFor(queue_.front().at);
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
