#pragma once

namespace lumivex {

// The distance in metres estimated from a signal strength in dBm, taking -59 dBm as the
// strength at one metre (the advertised transmit power is not used). 0 dBm gives -1.
double estimatedDistanceMeters(int rssi);

} // namespace lumivex
