#pragma once

#include <functional>
#include <memory>

namespace lumivex {

class CoreDataManager;
class DeviceManager;
class Preferences;
class SoundManager;

// What the Bluetooth scan screen and the device finder it opens work with, handed down by the
// scanner coordinator from the app's services. All of it outlives the screens.
struct BluetoothScannerDependencies {
    DeviceManager& deviceManager;
    CoreDataManager& store;                                          // the history
    Preferences& preferences;                                        // the distance unit
    std::function<std::unique_ptr<SoundManager>()> makeSoundManager; // one per finder
};

} // namespace lumivex
