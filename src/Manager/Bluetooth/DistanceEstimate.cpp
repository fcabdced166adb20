#include "DistanceEstimate.h"

#include <cmath>

namespace lumivex {

std::optional<double> estimatedDistanceMeters(int rssi) {
    if (!isKnownSignalStrength(rssi)) return std::nullopt;
    const double q = double(rssi) / -59.0;
    if (q < 1) return std::pow(q, 10);
    return 0.89976 * std::pow(q, 7.7095) + 0.111;
}

std::optional<double> estimatedDistanceMeters(std::optional<int> rssi) {
    if (!rssi) return std::nullopt;
    return estimatedDistanceMeters(*rssi);
}

} // namespace lumivex
