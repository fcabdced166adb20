#pragma once

namespace lumivex {

// An area of the map: its centre and its spans, all in degrees.
struct MapRegion {
    double centerLatitude = 0;
    double centerLongitude = 0;
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    friend bool operator==(const MapRegion&, const MapRegion&) = default;
};

} // namespace lumivex
