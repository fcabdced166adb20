#pragma once

#include <functional>
#include <memory>

namespace lumivex {

class AlertPresenter;
class DeviceManager;
class Preferences;
class SaveFileDialog;
class Scheduler;
class SoundManager;

// What the Bluetooth scan screen and the device finder it opens work with, handed down by the
// scanner coordinator from the app's services. All of it outlives the screens.
struct BluetoothScannerDependencies {
    DeviceManager& deviceManager;
    Preferences& preferences;                                        // the distance unit, the finder's tick
    std::function<std::unique_ptr<SoundManager>()> makeSoundManager; // one per finder
    Scheduler& scheduler;                                            // the count, redraws, the finder's circle
    AlertPresenter& alerts;                                          // the Bluetooth prompt, the "found" confirmation
    // Asks where a finished scan's report goes; none: no "Save report".
    std::shared_ptr<SaveFileDialog> saveDialog = nullptr;
};

} // namespace lumivex
