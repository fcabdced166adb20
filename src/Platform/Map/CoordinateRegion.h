#pragma once

#include "MapCoordinate.h"

namespace lumivex {

// The area a map shows: its centre and how many degrees of latitude and longitude it spans.
struct CoordinateRegion {
    MapCoordinate center;
    double latitudeDelta = 0;
    double longitudeDelta = 0;

    friend bool operator==(const CoordinateRegion&, const CoordinateRegion&) = default;
};

} // namespace lumivex
