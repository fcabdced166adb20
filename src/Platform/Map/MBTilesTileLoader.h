#pragma once

#include "MBTilesReader.h"
#include "TileLoader.h"
#include "TileServerOptions.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace lumivex {

class HttpTileFetcher;

// Tiles read from an MBTiles file on the loader's thread; nothing goes over the network
// while the file serves. The file is opened there too, so that a slow or hostile file never
// holds up the app: until it is open the map shows what stands in for tiles, and the zoom
// levels are those of any map. A file that is refused (at opening, or when a tile takes more
// than any map file takes) is reported through the source notice and read no more; with a
// `fallback` tile server the tiles come from there from then on.
class MBTilesTileLoader final : public TileLoader {
  public:
    MBTilesTileLoader(Scheduler& scheduler, QString path, std::optional<TileServerOptions> fallback = std::nullopt,
                      MBTilesLimits limits = MBTilesLimits());
    // A file opened already.
    MBTilesTileLoader(Scheduler& scheduler, std::unique_ptr<MBTilesReader> reader);
    ~MBTilesTileLoader() override;

    int minimumZoom() const override { return minZoom_.load(); }
    int maximumZoom() const override { return maxZoom_.load(); }

  private:
    void startLoading(const TileId& tile) override;
    void abandonLoading(const TileId& tile) override;
    void open();                   // worker
    void refuse(const Error& why); // worker
    void useReader(const MBTilesReader& reader);

    const QString path_;
    const std::optional<TileServerOptions> fallbackOptions_;
    const MBTilesLimits limits_;
    std::unique_ptr<MBTilesReader> reader_; // worker thread only
    HttpTileFetcher* fallback_ = nullptr;   // worker thread only
    std::atomic<int> minZoom_{0};
    std::atomic<int> maxZoom_{TileMath::maxZoom};
};

} // namespace lumivex
