#pragma once

namespace lumivex {

// What the scanner tab's screen asks of its coordinator.
class ScannerViewModelDelegate {
  public:
    virtual ~ScannerViewModelDelegate() = default;
    virtual void showBluetoothScanner() = 0;
    virtual void showWiFiScanner() = 0;
    virtual void showFAQ() = 0;
    virtual void showSettings() = 0;
};

} // namespace lumivex
