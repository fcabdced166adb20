#pragma once

#include "Manager/Devices/Device.h"

#include <QDateTime>

namespace lumivex {

// One row of a device list: the device, whether it is one of the user's own, and when the
// list holding it arrived.
struct DeviceBLEScannerCellViewModel {
    QDateTime dateScan;
    DevicePtr device;
    bool isTracking = false;
};

} // namespace lumivex
