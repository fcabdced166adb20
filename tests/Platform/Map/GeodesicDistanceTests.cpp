#include "Platform/Map/GeodesicDistance.h"

#include <gtest/gtest.h>

using namespace lumivex;

// Two geodesics whose lengths on WGS84 are published: New York JFK to London Heathrow as in
// GeographicLib's documentation, and the quarter meridian (equator to pole).
TEST(GeodesicDistance, MatchesKnownGeodesicsOnTheEllipsoid) {
    EXPECT_NEAR(GeodesicDistance::meters({40.6, -73.8}, {51.6, -0.5}), 5551759.400319, 1e-3);
    EXPECT_NEAR(GeodesicDistance::meters({0, 0}, {90, 0}), 10001965.729230, 1e-3);
    // Symmetric, and zero for the same point.
    EXPECT_NEAR(GeodesicDistance::meters({51.6, -0.5}, {40.6, -73.8}), 5551759.400319, 1e-3);
    EXPECT_EQ(GeodesicDistance::meters({55.75, 37.61}, {55.75, 37.61}), 0);
}
