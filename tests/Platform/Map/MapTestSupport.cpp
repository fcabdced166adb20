#include "MapTestSupport.h"

#include <QBuffer>

namespace lumivex::testing {

QColor tileColor(const TileId& tile) {
    return QColor((tile.z * 40 + 20) % 256, (tile.x * 37 + 60) % 256, (tile.y * 53 + 90) % 256);
}

QImage tileImage(const TileId& tile, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(tileColor(tile));
    return image;
}

QByteArray tilePng(const TileId& tile) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tileImage(tile).save(&buffer, "PNG");
    return bytes;
}

MemoryTileLoader::MemoryTileLoader(Scheduler& scheduler, std::set<TileId> available, int minZoom, int maxZoom,
                                   int tilePixels)
    : TileLoader(scheduler, 2, QStringLiteral("test-tiles")), available_(std::move(available)), minZoom_(minZoom),
      maxZoom_(maxZoom), tilePixels_(tilePixels) {
    startWorker();
}

MemoryTileLoader::~MemoryTileLoader() {
    stopWorker();
}

std::vector<TileId> MemoryTileLoader::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

void MemoryTileLoader::startLoading(const TileId& tile) {
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(tile);
    }
    finishLoading(tile, available_.count(tile) ? tileImage(tile, tilePixels_) : QImage());
}

} // namespace lumivex::testing
