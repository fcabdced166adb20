#include "TileMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivex {

double TileMath::clampLatitude(double latitude) {
    return std::clamp(latitude, -maxLatitude, maxLatitude);
}

double TileMath::wrapLongitude(double longitude) {
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return wrapped - 180.0;
}

int TileMath::wrapTileX(int x, int zoom) {
    const int n = 1 << zoom;
    const int wrapped = x % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

double TileMath::worldSize(double zoom) {
    return tileSize * std::exp2(zoom);
}

QPointF TileMath::normalizedFromCoordinate(const MapCoordinate& coordinate) {
    const double x = (coordinate.longitude + 180.0) / 360.0;
    const double latitude = clampLatitude(coordinate.latitude) * std::numbers::pi / 180.0;
    const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + latitude / 2)) / (2 * std::numbers::pi);
    return {x, std::clamp(y, 0.0, 1.0)};
}

MapCoordinate TileMath::coordinateFromNormalized(const QPointF& normalized) {
    const double y = std::clamp(normalized.y(), 0.0, 1.0);
    const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) * 180.0 / std::numbers::pi;
    return {latitude, wrapLongitude(normalized.x() * 360.0 - 180.0)};
}

QPointF TileMath::pixelFromCoordinate(const MapCoordinate& coordinate, double zoom) {
    return normalizedFromCoordinate(coordinate) * worldSize(zoom);
}

MapCoordinate TileMath::coordinateFromPixel(const QPointF& pixel, double zoom) {
    return coordinateFromNormalized(pixel / worldSize(zoom));
}

TileId TileMath::tileForCoordinate(const MapCoordinate& coordinate, int zoom) {
    const int n = 1 << zoom;
    const QPointF p = normalizedFromCoordinate(coordinate);
    const int x = wrapTileX(int(std::floor(p.x() * n)), zoom);
    const int y = std::clamp(int(std::floor(p.y() * n)), 0, n - 1);
    return {zoom, x, y};
}

MapCoordinate TileMath::tileOrigin(const TileId& tile) {
    const double n = std::exp2(tile.z);
    const MapCoordinate c = coordinateFromNormalized({tile.x / n, tile.y / n});
    // Keep the west edge of the first column at -180 and of later ones unwrapped.
    return {c.latitude, tile.x / n * 360.0 - 180.0};
}

} // namespace lumivex
