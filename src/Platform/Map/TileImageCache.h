#pragma once

#include "TileId.h"

#include <QImage>

#include <list>
#include <unordered_map>
#include <utility>

namespace lumivex {

// The decoded tiles the map view holds in memory, least recently used first to go once
// their pictures take more than the budget. Main thread only.
class TileImageCache {
  public:
    explicit TileImageCache(qint64 maxBytes) : maxBytes_(maxBytes) {}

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
    using Entry = std::pair<TileId, QImage>;
    const qint64 maxBytes_;
    qint64 bytes_ = 0;
    std::list<Entry> lru_; // most recently used first
    std::unordered_map<TileId, std::list<Entry>::iterator> index_;
};

} // namespace lumivex
