#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why the map could not use its tile source, or one tile of it.
enum class MapErrorReason {
    badTileUrl,          // the tile address template is not usable
    badTileSetting,      // the "tiles" setting names no known source
    tilesFileUnreadable, // the MBTiles file cannot be opened or is not an MBTiles file
    notRasterTiles,      // the MBTiles file holds vector tiles or an unknown format
    tilesFileRefused,    // the MBTiles file computes its tiles instead of storing them
    tilesFileTooSlow,    // reading the MBTiles file took longer than any real map file takes
    tileTooLarge,        // a tile's bytes or its picture are far larger than a tile's
    tileTimedOut,        // a tile did not arrive within its time
    notATile,            // what came for a tile is no picture
    tileServerFailed,    // the tile server could not be reached or answered with an error
    tilesUnavailable,    // tile after tile fails: nothing comes from the source
};

template <> struct ErrorReason<MapErrorReason> { static constexpr auto domain = ErrorDomain::map; };

} // namespace lumivex
