#pragma once

#include "CentralManagerDelegate.h"
#include "CentralManagerState.h"
#include "RadioPeripheral.h"

#include <QString>

#include <memory>

namespace lumivex {

// The Bluetooth LE radio in the central role. Made on the main thread with its delegate;
// every callback arrives on the main thread, the first state report on a later turn of
// the main loop.
class CentralManager {
  public:
    virtual ~CentralManager() = default;

    virtual CentralManagerState state() const = 0;
    // Reports every advertising peripheral: no service filter, no options.
    virtual void scanForPeripherals() = 0;
    virtual void stopScan() = 0;
    virtual bool isScanning() const = 0;
    // A best-effort connection attempt; its outcome is not reported back except through
    // centralManagerDidConnect, and it never starts pairing.
    virtual void connect(const RadioPeripheral& peripheral) = 0;

    // The radio named by `spec`: "bluez" for the system's adapter, "sim:FILE" for the
    // simulated radio playing a JSON script. A script that cannot be read gives a radio
    // that reports itself unsupported (the reason goes to the console).
    static std::unique_ptr<CentralManager> create(CentralManagerDelegate& delegate, const QString& spec);
    static std::unique_ptr<CentralManager> create(CentralManagerDelegate& delegate) {
        return create(delegate, defaultSpec());
    }
    // The radio used when the app's options choose none: $LUMIVEX_RADIO, else "bluez".
    static QString defaultSpec();
};

} // namespace lumivex
