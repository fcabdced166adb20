#include "Platform/Map/TileMath.h"

#include <gtest/gtest.h>

using namespace lumivex;

TEST(TileMath, CoordinatesFallInTheirTileAtEveryZoom) {
    struct Case {
        const char* name;
        double latitude, longitude;
        int zoom, x, y;
    };
    const Case cases[] = {
        {"the whole world is one tile", 55.75, 37.61, 0, 0, 0},
        {"London", 51.5074, -0.1278, 10, 511, 340},
        {"Moscow, street level", 55.75, 37.61, 16, 39614, 20488},
        {"180 east is the first column again", 0.0, 180.0, 3, 0, 4},
        {"180 west", 0.0, -180.0, 3, 0, 4},
        {"just short of the date line", 10.0, 179.9999, 3, 7, 3},
        {"beyond the date line wraps round", 10.0, 190.0, 3, 0, 3},
        {"north pole clamps to the top row", 90.0, 0.0, 5, 16, 0},
        {"south pole clamps to the bottom row", -90.0, 0.0, 5, 16, 31},
        {"above the world's edge", 86.0, 0.0, 2, 2, 0},
    };
    for (const auto& c : cases) {
        const TileId tile = TileMath::tileForCoordinate({c.latitude, c.longitude}, c.zoom);
        EXPECT_EQ(tile, (TileId{c.zoom, c.x, c.y})) << c.name << ": got " << tile.x << "/" << tile.y;
    }
}

TEST(TileMath, PixelsAndCoordinatesConvertBothWays) {
    // Moscow at zoom 16: x = (37.61 + 180) / 360 · 2^16 tiles, y from the Mercator formula.
    const QPointF p = TileMath::pixelFromCoordinate({55.75, 37.61}, 16);
    EXPECT_NEAR(p.x(), 39614.691555 * 256, 1e-3);
    EXPECT_NEAR(p.y(), 20488.598217 * 256, 1e-3);
    EXPECT_DOUBLE_EQ(TileMath::worldSize(0), 256);
    EXPECT_DOUBLE_EQ(TileMath::worldSize(2.5), 256 * std::exp2(2.5));
    // The world's corners.
    EXPECT_NEAR(TileMath::normalizedFromCoordinate({TileMath::maxLatitude, -180}).y(), 0, 1e-12);
    EXPECT_NEAR(TileMath::normalizedFromCoordinate({-TileMath::maxLatitude, 180}).y(), 1, 1e-12);
    EXPECT_DOUBLE_EQ(TileMath::tileOrigin({1, 1, 1}).longitude, 0);
    EXPECT_NEAR(TileMath::tileOrigin({1, 1, 1}).latitude, 0, 1e-12);

    for (double zoom : {0.0, 7.3, 19.0})
        for (MapCoordinate c : {MapCoordinate{55.75, 37.61}, MapCoordinate{-33.86, 151.21}, MapCoordinate{0, -179.5}}) {
            const MapCoordinate back = TileMath::coordinateFromPixel(TileMath::pixelFromCoordinate(c, zoom), zoom);
            EXPECT_NEAR(back.latitude, c.latitude, 1e-9) << zoom;
            EXPECT_NEAR(back.longitude, c.longitude, 1e-9) << zoom;
        }
    EXPECT_DOUBLE_EQ(TileMath::wrapLongitude(190), -170);
    EXPECT_DOUBLE_EQ(TileMath::wrapLongitude(-190), 170);
    EXPECT_DOUBLE_EQ(TileMath::wrapLongitude(180), -180);
    EXPECT_EQ(TileMath::wrapTileX(-1, 3), 7);
    EXPECT_EQ(TileMath::wrapTileX(8, 3), 0);
}
