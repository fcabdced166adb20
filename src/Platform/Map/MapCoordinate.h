#pragma once

namespace lumivex {

// A point on the earth in degrees (WGS84): latitude north positive, longitude east positive.
struct MapCoordinate {
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const MapCoordinate&, const MapCoordinate&) = default;
};

} // namespace lumivex
