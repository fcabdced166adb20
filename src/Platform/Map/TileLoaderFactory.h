#pragma once

#include "TileLoader.h"

#include "Platform/Core/Result.h"

#include <memory>
#include <optional>

namespace lumivex {

class ProductConfig;

// Makes the tile source the product settings ask for:
//   "tiles"              "" or "network": the tile server of "tileUrl";
//                        "mbtiles:FILE": the tiles of an MBTiles file, nothing over the network
//   "tileUrl"            the server's address template (default: the OpenStreetMap standard tiles)
//   "tileCacheMegabytes" the disk cache's size (default 256), under the XDG cache folder
class TileLoaderFactory {
  public:
    static constexpr const char* defaultTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

    // Nothing here waits for a file or the network: an offline map is opened on its loader's
    // thread, and what goes wrong there arrives through the loader's source notice.
    static Result<std::shared_ptr<TileLoader>> make(const ProductConfig& settings, Scheduler& scheduler);
    // The configured source or, when it cannot be made, the tile server (the one of
    // "tileUrl" when that is usable, else the default); `problem` then says why. An offline
    // map refused once it is opened gives way to that tile server as well.
    static std::shared_ptr<TileLoader> makeOrFallBack(const ProductConfig& settings, Scheduler& scheduler,
                                                      std::optional<Error>& problem);
};

} // namespace lumivex
