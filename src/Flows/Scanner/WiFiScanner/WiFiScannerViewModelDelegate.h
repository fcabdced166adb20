#pragma once

namespace lumivex {

// What the Wi-Fi scan screen asks of its coordinator.
class WiFiScannerViewModelDelegate {
  public:
    virtual ~WiFiScannerViewModelDelegate() = default;
    // Leaves the scan screen for the scanner home screen.
    virtual void goBack() = 0;
};

} // namespace lumivex
