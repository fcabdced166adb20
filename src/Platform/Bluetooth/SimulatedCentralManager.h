#pragma once

#include "CentralManager.h"
#include "SimulatedRadioScript.h"

#include "Platform/Core/Cancellable.h"

#include <memory>
#include <vector>

namespace lumivex {

// A radio without hardware: plays a script of peripherals and state changes on the
// scheduler's clock, and can be driven directly (tests, benchmarks). Like a real radio it
// only reports advertisements while powered on and scanning, and a radio that leaves the
// powered-on state stops scanning.
//
// A script may describe a crowd of a hundred thousand senders: their advertisements wait in
// one queue ordered by time, behind one timer set for the earliest, rather than a timer
// each (the event loop's timer list is not made for that many).
class SimulatedCentralManager final : public CentralManager {
  public:
    explicit SimulatedCentralManager(CentralManagerDelegate& delegate, SimulatedRadioScript script = {});
    ~SimulatedCentralManager() override;

    CentralManagerState state() const override { return state_; }
    void scanForPeripherals() override;
    void stopScan() override { scanning_ = false; }
    bool isScanning() const override { return scanning_; }
    void connect(const RadioPeripheral& peripheral) override;

    // Changes the state and reports it (even when unchanged, as a radio reset would).
    void setState(CentralManagerState state);
    // One advertisement, reported at once if the radio is powered on and scanning.
    void advertise(const RadioPeripheral& peripheral, int rssi);

    int scanRequestCount() const { return scanRequests_; }
    int connectRequestCount() const { return connectRequests_; }
    const RadioPeripheral& lastConnectRequest() const { return lastConnect_; }

  private:
    void startScript();
    void playDue();
    void armFor(double at);

    struct Due {
        double at;
        std::size_t index;
        // Earliest first; equal times in script order.
        bool operator>(const Due& other) const { return at != other.at ? at > other.at : index > other.index; }
    };

    CentralManagerDelegate& delegate_;
    SimulatedRadioScript script_;
    std::vector<std::size_t> played_; // advertisements played per scripted peripheral
    std::vector<Due> queue_;          // a min-heap by time
    TimerHandle next_;
    double startedAt_ = 0;
    std::vector<TimerHandle> timers_;
    CentralManagerState state_ = CentralManagerState::unknown;
    bool scanning_ = false;
    int scanRequests_ = 0;
    int connectRequests_ = 0;
    RadioPeripheral lastConnect_;
};

} // namespace lumivex
