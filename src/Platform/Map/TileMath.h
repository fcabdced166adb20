#pragma once

#include "MapCoordinate.h"
#include "TileId.h"

#include <QPointF>

namespace lumivex {

// Web Mercator arithmetic for 256-pixel raster tiles (EPSG:3857, as the OpenStreetMap tile
// servers cut them). "Normalised" positions put the whole world in the unit square: x from
// 0 at 180° west to 1 at 180° east, y from 0 at the top edge (85.0511° north) to 1 at the
// bottom. A position in pixels at a zoom level is the normalised one × worldSize(zoom).
class TileMath {
  public:
    static constexpr int tileSize = 256;
    static constexpr int maxZoom = 19;
    // The latitude at which the square Mercator world ends: atan(sinh(π)).
    static constexpr double maxLatitude = 85.0511287798066;

    static double clampLatitude(double latitude);
    // Into [-180, 180).
    static double wrapLongitude(double longitude);
    // Into [0, 2^zoom).
    static int wrapTileX(int x, int zoom);

    // Width and height of the world in pixels at a (fractional) zoom level.
    static double worldSize(double zoom);

    // Latitudes beyond the world's edges are clamped to them; x is not wrapped, so 180° east
    // gives 1.0.
    static QPointF normalizedFromCoordinate(const MapCoordinate& coordinate);
    // x is wrapped into the world; y is clamped to [0, 1].
    static MapCoordinate coordinateFromNormalized(const QPointF& normalized);

    static QPointF pixelFromCoordinate(const MapCoordinate& coordinate, double zoom);
    static MapCoordinate coordinateFromPixel(const QPointF& pixel, double zoom);

    // The tile that holds a coordinate; 180° east is the same tile column as 180° west.
    static TileId tileForCoordinate(const MapCoordinate& coordinate, int zoom);
    // The north-west corner of a tile.
    static MapCoordinate tileOrigin(const TileId& tile);
};

} // namespace lumivex
