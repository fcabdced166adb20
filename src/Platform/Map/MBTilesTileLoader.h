#pragma once

#include "MBTilesReader.h"
#include "TileLoader.h"

#include <memory>

namespace lumivex {

// Tiles read from an MBTiles file on the loader's thread. Nothing goes over the network.
class MBTilesTileLoader final : public TileLoader {
  public:
    MBTilesTileLoader(Scheduler& scheduler, std::unique_ptr<MBTilesReader> reader);
    ~MBTilesTileLoader() override;

    int minimumZoom() const override { return minZoom_; }
    int maximumZoom() const override { return maxZoom_; }

  private:
    void startLoading(const TileId& tile) override;

    std::unique_ptr<MBTilesReader> reader_; // used on the worker thread only
    const int minZoom_;
    const int maxZoom_;
};

} // namespace lumivex
