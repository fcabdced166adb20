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
    void playAdvertisement(std::size_t index);

    CentralManagerDelegate& delegate_;
    SimulatedRadioScript script_;
    std::vector<std::size_t> played_; // advertisements played per scripted peripheral
    std::vector<TimerHandle> timers_;
    CentralManagerState state_ = CentralManagerState::unknown;
    bool scanning_ = false;
    int scanRequests_ = 0;
    int connectRequests_ = 0;
    RadioPeripheral lastConnect_;
};

} // namespace lumivex
