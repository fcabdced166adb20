#pragma once

#include "TileId.h"

#include <QImage>

#include <cstdint>
#include <list>
#include <unordered_map>

namespace lumivex {

// The decoded tiles the map view holds in memory, least recently used first to go once
// their pictures take more than the budget. Tiles used since the current frame began are in
// sight and never go, whatever the budget: a view that needs more than the budget holds what
// it shows (at most a screenful over it) rather than evicting and asking again for its own
// tiles on every frame. Main thread only.
class TileImageCache {
  public:
    explicit TileImageCache(qint64 maxBytes) : maxBytes_(maxBytes) {}

    // A frame begins: from now on only the tiles it uses are safe from the budget.
    void beginFrame() { ++frame_; }
    // The tile's picture, marked as just used; null when absent. The pointer stays valid
    // until the next insert.
    const QImage* find(const TileId& tile);
    bool contains(const TileId& tile) const { return index_.count(tile) != 0; }
    void insert(const TileId& tile, const QImage& image);
    void clear();

    qint64 bytes() const { return bytes_; }
    std::size_t count() const { return index_.size(); }
    qint64 maxBytes() const { return maxBytes_; }

  private:
    struct Entry {
        TileId tile;
        QImage image;
        std::uint64_t usedInFrame = 0;
    };
    const qint64 maxBytes_;
    qint64 bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::list<Entry> lru_; // most recently used first
    std::unordered_map<TileId, std::list<Entry>::iterator> index_;
};

} // namespace lumivex
