#include "GeodesicDistance.h"

#include <GeographicLib/Geodesic.hpp>

namespace lumivex {

double GeodesicDistance::meters(const MapCoordinate& from, const MapCoordinate& to) {
    double distance = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, distance);
    return distance;
}

} // namespace lumivex
