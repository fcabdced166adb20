#include "Manager/Overpass/OverpassQuery.h"

#include <gtest/gtest.h>

using lumivex::OverpassQuery;

TEST(OverpassQueryTest, BoundingBoxTextKeepsEveryDigitOfTheSums) {
    struct Case {
        double lat, lon, dLat, dLon;
        const char* expected;
    };
    const Case cases[] = {
        {55.75, 37.6, 0.1, 0.1, "55.7,37.550000000000004,55.8,37.65"},
        {10, 20, 2, 4, "9.0,18.0,11.0,22.0"},
        {0.00001, 0, 0, 0, "1e-05,0.0,1e-05,0.0"},
        {-33.87, 151.21, 0.5, 0.5, "-34.12,150.96,-33.62,151.46"},
        // Not clamped: a span past the pole stays as it is.
        {89.9, 179.9, 1, 1, "89.4,179.4,90.4,180.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverpassQuery::boundingBoxText(c.lat, c.lon, c.dLat, c.dLon), c.expected) << c.expected;
}

TEST(OverpassQueryTest, DoubleTextIsTheShortestRoundTripForm) {
    const std::pair<double, const char*> cases[] = {
        {37.0, "37.0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-05, "1.5e-05"},
        {-0.0, "-0.0"},
        {123456.789, "123456.789"},
        {0.1 + 0.2, "0.30000000000000004"},
        {9007199254740992.0, "9007199254740992.0"},
        {1e16, "1e+16"},
        {-1.5e300, "-1.5e+300"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(OverpassQuery::doubleText(value), expected) << expected;
}

TEST(OverpassQueryTest, QueryHasThreeLinesAndNoFinalLineFeed) {
    EXPECT_EQ(OverpassQuery::queryText("1.0,2.0,3.0,4.0"),
              "[out:json][timeout:25];\nnode[\"man_made\"=\"surveillance\"](1.0,2.0,3.0,4.0);\nout body;");
}
