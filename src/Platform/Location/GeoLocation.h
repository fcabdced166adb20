#pragma once

namespace lumivex {

// A position reported by the platform, in degrees (WGS84).
struct GeoLocation {
    double latitude = 0;
    double longitude = 0;
    // Metres the platform is fairly sure of around the position; 0 when it did not say.
    double horizontalAccuracy = 0;
};

} // namespace lumivex
