#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why the map could not use its tile source.
enum class MapErrorReason {
    badTileUrl,          // the tile address template is not usable
    badTileSetting,      // the "tiles" setting names no known source
    tilesFileUnreadable, // the MBTiles file cannot be opened or is not an MBTiles file
    notRasterTiles,      // the MBTiles file holds vector tiles or an unknown format
};

template <> struct ErrorReason<MapErrorReason> { static constexpr auto domain = ErrorDomain::map; };

} // namespace lumivex
