#include "MBTilesTileLoader.h"

#include "HttpTileFetcher.h"
#include "MapError.h"

namespace lumivex {

MBTilesTileLoader::MBTilesTileLoader(Scheduler& scheduler, QString path, std::optional<TileServerOptions> fallback,
                                     MBTilesLimits limits)
    : TileLoader(scheduler, 1, QStringLiteral("lumivex-mbtiles")), path_(std::move(path)),
      fallbackOptions_(std::move(fallback)), limits_(limits) {
    startWorker();
    // Queued before any wish for a tile can be: the first thing the worker does.
    runOnWorker([this] { open(); });
}

MBTilesTileLoader::MBTilesTileLoader(Scheduler& scheduler, std::unique_ptr<MBTilesReader> reader)
    : TileLoader(scheduler, 1, QStringLiteral("lumivex-mbtiles")), path_(reader->path()), reader_(std::move(reader)) {
    useReader(*reader_);
    startWorker();
}

MBTilesTileLoader::~MBTilesTileLoader() {
    stopWorker();
    // The reader is only used on the worker, which has ended.
    reader_.reset();
}

void MBTilesTileLoader::useReader(const MBTilesReader& reader) {
    minZoom_ = reader.minimumZoom();
    maxZoom_ = reader.maximumZoom();
}

void MBTilesTileLoader::open() {
    auto opened = MBTilesReader::open(path_, limits_);
    if (!opened) {
        refuse(opened.error());
        return;
    }
    reader_ = std::move(*opened);
    useReader(*reader_);
    sourceChanged(std::nullopt);
}

void MBTilesTileLoader::refuse(const Error& why) {
    reader_.reset();
    if (fallbackOptions_) {
        minZoom_ = 0;
        maxZoom_ = TileMath::maxZoom;
        setMaxConcurrent(fallbackOptions_->maxConnections);
        setTimeLimit(fallbackOptions_->tileSeconds);
        fallback_ = new HttpTileFetcher(workerContext(), *fallbackOptions_,
                                        [this](const TileId& tile, const Result<QImage>& result) {
                                            if (result)
                                                finishLoading(tile, *result);
                                            else
                                                failLoading(tile, result.error());
                                        });
    }
    sourceChanged(why);
}

void MBTilesTileLoader::startLoading(const TileId& tile) {
    if (fallback_) {
        fallback_->fetch(tile);
        return;
    }
    if (!reader_) {
        finishLoading(tile, QImage());
        return;
    }
    const auto bytes = reader_->tileData(tile);
    if (!bytes) {
        const Error& error = bytes.error();
        // A query that runs out of its budget, or a file that changed into one that computes
        // its tiles: no tile of it is worth the time any more.
        if (error.is(MapErrorReason::tilesFileTooSlow) || error.is(MapErrorReason::tilesFileRefused)) {
            refuse(error);
            startLoading(tile);
            return;
        }
        failLoading(tile, error);
        return;
    }
    if (bytes->isEmpty()) {
        finishLoading(tile, QImage());
        return;
    }
    const auto image = decodeTile(*bytes);
    if (image)
        finishLoading(tile, *image);
    else
        failLoading(tile, image.error());
}

void MBTilesTileLoader::abandonLoading(const TileId& tile) {
    if (fallback_) fallback_->abandon(tile);
}

} // namespace lumivex
