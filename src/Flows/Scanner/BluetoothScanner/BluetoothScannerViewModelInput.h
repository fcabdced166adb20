#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

// What the Bluetooth scan screen asks of its view model.
class BluetoothScannerViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void goBack() = 0;
};

} // namespace lumivex
