#pragma once

namespace lumivex {

// A position reported by the platform, in degrees (WGS84).
struct GeoLocation {
    double latitude = 0;
    double longitude = 0;
};

} // namespace lumivex
