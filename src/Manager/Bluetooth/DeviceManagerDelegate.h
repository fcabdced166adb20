#pragma once

namespace lumivex {

// Receives the radio-state notifications the device manager passes on, on the main thread.
class DeviceManagerDelegate {
  public:
    virtual ~DeviceManagerDelegate() = default;
    virtual void didChangeAuthorization(bool isAuthorized) = 0;
    virtual void didChangePowerState(bool isOn) = 0;
};

} // namespace lumivex
