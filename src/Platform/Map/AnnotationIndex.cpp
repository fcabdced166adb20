#include "AnnotationIndex.h"

#include <algorithm>

namespace lumivex {

void AnnotationIndex::insert(std::uint64_t id, const QPointF& normalized) {
    const int n = 1 << cellLevel;
    cells_[key(cellOf(normalized.x(), n), cellOf(normalized.y(), n))].push_back({id, normalized.x(), normalized.y()});
    ++size_;
}

void AnnotationIndex::remove(std::uint64_t id, const QPointF& normalized) {
    const int n = 1 << cellLevel;
    const auto it = cells_.find(key(cellOf(normalized.x(), n), cellOf(normalized.y(), n)));
    if (it == cells_.end()) return;
    auto& entries = it->second;
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries.end()) return;
    *found = entries.back();
    entries.pop_back();
    --size_;
    if (entries.empty()) cells_.erase(it);
}

void AnnotationIndex::clear() {
    cells_.clear();
    size_ = 0;
}

} // namespace lumivex
