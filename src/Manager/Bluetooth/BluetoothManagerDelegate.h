#pragma once

namespace lumivex {

// The single receiver of the scanner's notifications, on the main thread.
class BluetoothManagerDelegate {
  public:
    virtual ~BluetoothManagerDelegate() = default;
    virtual void didChangeAuthorization(bool isAuthorized) = 0;
    virtual void didChangePowerState(bool isOn) = 0;
    // The peripheral list changed; read it from the manager before returning.
    virtual void didUpdatePeripherals() = 0;
};

} // namespace lumivex
