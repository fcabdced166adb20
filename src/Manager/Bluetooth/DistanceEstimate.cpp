#include "DistanceEstimate.h"

#include <cmath>

namespace lumivex {

double estimatedDistanceMeters(int rssi) {
    if (rssi == 0) return -1;
    const double q = double(rssi) / -59.0;
    if (q < 1) return std::pow(q, 10);
    return 0.89976 * std::pow(q, 7.7095) + 0.111;
}

} // namespace lumivex
