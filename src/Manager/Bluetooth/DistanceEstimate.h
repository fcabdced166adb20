#pragma once

#include <optional>

namespace lumivex {

// Whether a signal strength in dBm says anything. Radios report 127 for "not available",
// and a received strength is always below 0 dBm and not below -127 dBm: any other value
// (0, 500, a broken script's number) is unknown, not a distance. Screens show "-" for an
// unknown strength, the device finder "Searching".
constexpr bool isKnownSignalStrength(int rssi) {
    return rssi >= -127 && rssi <= -1;
}

// The distance in metres estimated from a signal strength in dBm, taking -59 dBm as the
// strength at one metre (the advertised transmit power is not used); absent when the
// strength is unknown.
std::optional<double> estimatedDistanceMeters(int rssi);
// The same for a device's last reading; absent also when it was not heard.
std::optional<double> estimatedDistanceMeters(std::optional<int> rssi);

} // namespace lumivex
