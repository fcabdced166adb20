#pragma once

#include "MapFrameStats.h"
#include "TileImageCache.h"
#include "TileLoader.h"

#include "Platform/Core/Result.h"

#include <QImage>
#include <QPointF>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QRect;

namespace lumivex {

class Scheduler;

// The map's raster tiles: those a view needs, most central first, asked of the loader; the
// decoded ones kept in memory; and, while a tile is on its way, what stands in for it: the
// nearest loaded ancestor scaled up, or loaded child tiles, or a neutral grid, never an empty
// or black area. A tile that failed is left alone for a while before it is asked for again.
//
// `changed` is called when something arrived that a repaint would show; `problemChanged`
// when the source starts or stops failing for a reason a user should know. Main thread only.
class MapTileLayer {
  public:
    // How long a failed tile is left alone before it is asked for again.
    static constexpr double retrySeconds = 30;

    MapTileLayer(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, std::function<void()> changed,
                 std::function<void(const std::optional<Error>&)> problemChanged);
    ~MapTileLayer();
    MapTileLayer(const MapTileLayer&) = delete;
    MapTileLayer& operator=(const MapTileLayer&) = delete;

    // Draws the view whose top-left corner is the world pixel `topLeft` at `zoom`, and asks
    // for what it lacks. Counts what it drew into `frame`.
    void draw(QPainter& painter, const QPointF& topLeft, double zoom, QSize size, MapFrameStats& frame);

    const TileImageCache& cache() const { return cache_; }
    // Lets go of the decoded tiles (the disk cache keeps them): for a map that is not shown.
    void releaseMemory() { cache_.clear(); }
    TileLoader& loader() const { return *tiles_; }
    // Why tiles do not come, while that lasts.
    const std::optional<Error>& problem() const { return problem_; }

  private:
    bool drawFallback(QPainter& painter, const TileId& tile, const QRect& target, MapFrameStats& frame);
    void request(std::vector<std::pair<double, TileId>> wanted);
    void arrived(const TileId& tile, const QImage& image);
    void sourceChanged(const std::optional<Error>& problem);

    Scheduler& scheduler_;
    const std::shared_ptr<TileLoader> tiles_;
    const std::function<void()> changed_;
    const std::function<void(const std::optional<Error>&)> problemChanged_;
    TileImageCache cache_;
    std::unordered_map<TileId, double> failedAt_;
    std::vector<TileId> lastRequest_;
    std::optional<Error> problem_;
    const QImage grid_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
