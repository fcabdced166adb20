#pragma once

#include <QUuid>

namespace lumivex {

// The single receiver of the scanner's notifications, on the main thread.
class BluetoothManagerDelegate {
  public:
    virtual ~BluetoothManagerDelegate() = default;
    virtual void didChangeAuthorization(bool isAuthorized) = 0;
    virtual void didChangePowerState(bool isOn) = 0;
    // The peripheral list changed; read it from the manager before returning.
    virtual void didUpdatePeripherals() = 0;
    // Whether to ask the radio to connect to a peripheral just heard: only to one of the
    // user's own devices. Connecting to every device heard would link strangers' headphones
    // to this machine's audio, and the outcome is never used.
    virtual bool shouldConnect(const QUuid& identifier) { return false; }
    // Whether a peripheral must stay in the list when the list is full: the user's own.
    virtual bool shouldKeep(const QUuid& identifier) { return false; }
};

} // namespace lumivex
