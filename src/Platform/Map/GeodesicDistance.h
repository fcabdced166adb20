#pragma once

#include "MapCoordinate.h"

namespace lumivex {

// Distances along the WGS84 ellipsoid (GeographicLib's geodesics, accurate to nanometres),
// standing in for the platform location service's distance between two positions.
class GeodesicDistance {
  public:
    static double meters(const MapCoordinate& from, const MapCoordinate& to);
};

} // namespace lumivex
