#pragma once

#include "Platform/Bluetooth/RadioPeripheral.h"

namespace lumivex {

// A peripheral with the signal strength of its latest advertisement, in dBm, as the radio
// reported it. Equal when the identifiers and the signal strengths are equal.
struct Peripheral {
    RadioPeripheral peripheral;
    int rssi = 0;

    friend bool operator==(const Peripheral& a, const Peripheral& b) {
        return a.peripheral.identifier == b.peripheral.identifier && a.rssi == b.rssi;
    }
};

} // namespace lumivex
