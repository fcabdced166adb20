#include "TileImageCache.h"

namespace lumivex {

const QImage* TileImageCache::find(const TileId& tile) {
    const auto it = index_.find(tile);
    if (it == index_.end()) return nullptr;
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->usedInFrame = frame_;
    return &it->second->image;
}

void TileImageCache::insert(const TileId& tile, const QImage& image) {
    if (const auto it = index_.find(tile); it != index_.end()) {
        bytes_ -= it->second->image.sizeInBytes();
        lru_.erase(it->second);
        index_.erase(it);
    }
    // A tile arriving was asked for by the last frame: it counts as in sight until the next.
    lru_.push_front(Entry{tile, image, frame_});
    index_[tile] = lru_.begin();
    bytes_ += image.sizeInBytes();
    // Tiles used in this frame sit at the front, so eviction stops at the first of them.
    while (bytes_ > maxBytes_ && lru_.size() > 1 && lru_.back().usedInFrame != frame_) {
        const Entry& oldest = lru_.back();
        bytes_ -= oldest.image.sizeInBytes();
        index_.erase(oldest.tile);
        lru_.pop_back();
    }
}

void TileImageCache::clear() {
    lru_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace lumivex
