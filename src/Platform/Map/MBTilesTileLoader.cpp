#include "MBTilesTileLoader.h"

namespace lumivex {

MBTilesTileLoader::MBTilesTileLoader(Scheduler& scheduler, std::unique_ptr<MBTilesReader> reader)
    : TileLoader(scheduler, 1, QStringLiteral("lumivex-mbtiles")), reader_(std::move(reader)),
      minZoom_(reader_->minimumZoom()), maxZoom_(reader_->maximumZoom()) {
    startWorker();
}

MBTilesTileLoader::~MBTilesTileLoader() {
    stopWorker();
}

void MBTilesTileLoader::startLoading(const TileId& tile) {
    const auto bytes = reader_->tileData(tile);
    const auto image = bytes && !bytes->isEmpty() ? decodeTile(*bytes) : Result<QImage>(QImage());
    if (image)
        finishLoading(tile, *image);
    else
        failLoading(tile, image.error());
}

} // namespace lumivex
