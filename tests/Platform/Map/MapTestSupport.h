#pragma once

#include "Platform/Map/TileLoader.h"

#include <QColor>
#include <QImage>

#include <map>
#include <mutex>
#include <set>

namespace lumivex::testing {

// A picture of one colour per tile, so that a test can tell from a pixel which tile (or
// which ancestor) the map drew there.
QColor tileColor(const TileId& tile);
QImage tileImage(const TileId& tile, int size = TileMath::tileSize);
QByteArray tilePng(const TileId& tile);

// Tiles from memory: those in `available` arrive at once (pictures `tilePixels` a side),
// the others come back as nothing. Records what was asked for.
class MemoryTileLoader final : public TileLoader {
  public:
    MemoryTileLoader(Scheduler& scheduler, std::set<TileId> available, int minZoom = 0, int maxZoom = 19,
                     int tilePixels = TileMath::tileSize);
    ~MemoryTileLoader() override;
    int minimumZoom() const override { return minZoom_; }
    int maximumZoom() const override { return maxZoom_; }
    std::vector<TileId> asked() const;

  private:
    void startLoading(const TileId& tile) override;
    const std::set<TileId> available_;
    const int minZoom_, maxZoom_, tilePixels_;
    mutable std::mutex mutex_;
    std::vector<TileId> asked_;
};

} // namespace lumivex::testing
