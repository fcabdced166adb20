#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why something of the Bluetooth chain could not be used.
enum class BluetoothReason {
    scriptUnreadable,   // a simulated radio script cannot be read
    scriptInvalid,      // ... or says something the radio cannot play
    deviceKindsInvalid, // the table that tells trackers, cameras and audio devices apart is broken
};

template <> struct ErrorReason<BluetoothReason> { static constexpr auto domain = ErrorDomain::bluetooth; };

} // namespace lumivex
