#pragma once

namespace lumivex {

// What the Bluetooth scan screen asks of its coordinator.
class BluetoothScannerViewModelDelegate {
  public:
    virtual ~BluetoothScannerViewModelDelegate() = default;
    // Back to the scanner home screen.
    virtual void goBack() = 0;
};

} // namespace lumivex
