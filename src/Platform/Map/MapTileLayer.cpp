#include "MapTileLayer.h"

#include "TileMath.h"

#include "Platform/Core/Scheduler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
constexpr int ancestorLevels = 8; // 256 >> 8 = one pixel of an ancestor
constexpr qint64 tileMemoryBytes = 48LL * 1024 * 1024;
const QColor outsideWorldColor(0xDA, 0xD6, 0xCF);

QImage makeGridTile() {
    QImage image(TileMath::tileSize, TileMath::tileSize, QImage::Format_RGB32);
    image.fill(QColor(0xEC, 0xE8, 0xE1));
    QPainter painter(&image);
    painter.setPen(QColor(0xDD, 0xD8, 0xCF));
    for (int i = 0; i < TileMath::tileSize; i += 32) {
        painter.drawLine(i, 0, i, TileMath::tileSize);
        painter.drawLine(0, i, TileMath::tileSize, i);
    }
    return image;
}
} // namespace

MapTileLayer::MapTileLayer(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, std::function<void()> changed,
                           std::function<void(const std::optional<Error>&)> problemChanged)
    : scheduler_(scheduler), tiles_(std::move(tiles)), changed_(std::move(changed)),
      problemChanged_(std::move(problemChanged)), cache_(tileMemoryBytes), problem_(tiles_->problem()),
      grid_(makeGridTile()) {
    std::weak_ptr<bool> alive = alive_;
    tiles_->setDelivery([this, alive](const TileId& tile, const QImage& image) {
        if (alive.lock()) arrived(tile, image);
    });
    tiles_->setSourceNotice([this, alive](const std::optional<Error>& problem) {
        if (alive.lock()) sourceChanged(problem);
    });
}

MapTileLayer::~MapTileLayer() {
    tiles_->setDelivery({});
    tiles_->setSourceNotice({});
}

void MapTileLayer::draw(QPainter& painter, const QPointF& topLeft, double zoom, QSize viewSize, MapFrameStats& frame) {
    cache_.beginFrame();
    const int tileZoom = std::clamp(int(std::lround(zoom)), tiles_->minimumZoom(), tiles_->maximumZoom());
    const int n = 1 << tileZoom;
    const double size = TileMath::tileSize * std::exp2(zoom - tileZoom);
    const int x0 = int(std::floor(topLeft.x() / size));
    const int x1 = int(std::floor((topLeft.x() + viewSize.width() - 1) / size));
    const int y0 = int(std::floor(topLeft.y() / size));
    const int y1 = int(std::floor((topLeft.y() + viewSize.height() - 1) / size));
    const QPointF middle = topLeft + QPointF(viewSize.width() / 2.0, viewSize.height() / 2.0);
    std::vector<std::pair<double, TileId>> wanted;
    const double now = scheduler_.now();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Edges rounded the same way for neighbours, so no seam shows between tiles.
            const int left = int(std::lround(x * size - topLeft.x()));
            const int right = int(std::lround((x + 1) * size - topLeft.x()));
            const int top = int(std::lround(y * size - topLeft.y()));
            const int bottom = int(std::lround((y + 1) * size - topLeft.y()));
            const QRect target(left, top, right - left, bottom - top);
            if (y < 0 || y >= n) {
                painter.fillRect(target, outsideWorldColor);
                continue;
            }
            const TileId tile{tileZoom, TileMath::wrapTileX(x, tileZoom), y};
            if (const QImage* image = cache_.find(tile)) {
                painter.drawImage(target, *image);
                ++frame.tilesDrawn;
                continue;
            }
            const auto failed = failedAt_.find(tile);
            if (failed == failedAt_.end() || now - failed->second >= retrySeconds) {
                const QPointF tileMiddle((x + 0.5) * size, (y + 0.5) * size);
                const QPointF d = tileMiddle - middle;
                wanted.emplace_back(d.x() * d.x() + d.y() * d.y(), tile);
            }
            if (!drawFallback(painter, tile, target, frame)) {
                painter.drawImage(target, grid_);
                ++frame.gridTiles;
            }
        }
    }
    request(std::move(wanted));
}

bool MapTileLayer::drawFallback(QPainter& painter, const TileId& tile, const QRect& target, MapFrameStats& frame) {
    for (int levels = 1; levels <= std::min(tile.z - tiles_->minimumZoom(), ancestorLevels); ++levels) {
        const QImage* ancestor = cache_.find(tile.ancestor(levels));
        if (!ancestor) continue;
        const double part = double(ancestor->width()) / (1 << levels);
        const int mask = (1 << levels) - 1;
        painter.drawImage(QRectF(target), *ancestor,
                          QRectF((tile.x & mask) * part, (tile.y & mask) * part, part, part));
        ++frame.tilesFromAncestor;
        return true;
    }
    if (tile.z >= tiles_->maximumZoom()) return false;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const TileId child{tile.z + 1, tile.x * 2 + (i & 1), tile.y * 2 + (i >> 1)};
        const QImage* image = cache_.find(child);
        const int halfWidth = target.width() / 2, halfHeight = target.height() / 2;
        const QRect quarter(target.x() + ((i & 1) ? halfWidth : 0), target.y() + ((i >> 1) ? halfHeight : 0),
                            (i & 1) ? target.width() - halfWidth : halfWidth,
                            (i >> 1) ? target.height() - halfHeight : halfHeight);
        if (image) {
            painter.drawImage(quarter, *image);
            any = true;
        } else {
            painter.drawImage(quarter, grid_, QRectF(0, 0, grid_.width() / 2.0, grid_.height() / 2.0));
        }
    }
    if (any) ++frame.tilesFromChildren;
    return any;
}

void MapTileLayer::request(std::vector<std::pair<double, TileId>> wanted) {
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TileId> tiles;
    tiles.reserve(wanted.size());
    for (const auto& [distance, tile] : wanted)
        tiles.push_back(tile);
    if (tiles == lastRequest_) return;
    lastRequest_ = tiles;
    tiles_->request(tiles);
}

void MapTileLayer::arrived(const TileId& tile, const QImage& image) {
    if (image.isNull()) {
        failedAt_[tile] = scheduler_.now();
    } else {
        failedAt_.erase(tile);
        cache_.insert(tile, image);
    }
    std::erase(lastRequest_, tile);
    changed_();
}

void MapTileLayer::sourceChanged(const std::optional<Error>& problem) {
    const bool was = problem_.has_value();
    problem_ = problem;
    if (!problem) {
        // The source opened (its zoom levels may differ from what was assumed) or delivers
        // again: what failed before is worth asking for at once.
        failedAt_.clear();
        lastRequest_.clear();
    }
    changed_();
    if (problem || was) problemChanged_(problem_);
}

} // namespace lumivex
