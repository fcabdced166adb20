#include "TileImageCache.h"

namespace lumivex {

const QImage* TileImageCache::find(const TileId& tile) {
    const auto it = index_.find(tile);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->second;
}

void TileImageCache::insert(const TileId& tile, const QImage& image) {
    if (const auto it = index_.find(tile); it != index_.end()) {
        bytes_ -= it->second->second.sizeInBytes();
        lru_.erase(it->second);
        index_.erase(it);
    }
    lru_.emplace_front(tile, image);
    index_[tile] = lru_.begin();
    bytes_ += image.sizeInBytes();
    // The tile just added always stays, even when it alone is over the budget.
    while (bytes_ > maxBytes_ && lru_.size() > 1) {
        const Entry& oldest = lru_.back();
        bytes_ -= oldest.second.sizeInBytes();
        index_.erase(oldest.first);
        lru_.pop_back();
    }
}

void TileImageCache::clear() {
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace lumivex
