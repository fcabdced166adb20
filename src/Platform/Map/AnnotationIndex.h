#pragma once

#include <QPointF>
#include <QRectF>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace lumivex {

// A uniform grid over the normalised Web Mercator square (see TileMath) that finds the
// annotations inside a rectangle without looking at the others. A cell is 1/2^14 of the
// world (about 2.4 km at the equator), so a city's pins spread over many cells; a query
// visits only the cells that hold something and lie in the rectangle. Main thread only.
class AnnotationIndex {
  public:
    static constexpr int cellLevel = 14;

    void insert(std::uint64_t id, const QPointF& normalized);
    void remove(std::uint64_t id, const QPointF& normalized);
    void clear();
    std::size_t size() const { return size_; }

    // Calls visit(id, normalizedPoint) for every entry in `rect` (normalised coordinates,
    // inside the unit square; a caller wrapping around the date line asks twice).
    template <class Visit> void query(const QRectF& rect, Visit&& visit) const {
        if (size_ == 0) return;
        const int n = 1 << cellLevel;
        const int cx0 = cellOf(rect.left(), n), cx1 = cellOf(rect.right(), n);
        const int cy0 = cellOf(rect.top(), n), cy1 = cellOf(rect.bottom(), n);
        const auto inRect = [&rect](const Entry& e) {
            return e.x >= rect.left() && e.x <= rect.right() && e.y >= rect.top() && e.y <= rect.bottom();
        };
        const double cellsInRect = double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1);
        if (cellsInRect <= double(cells_.size())) {
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) {
                    const auto it = cells_.find(key(cx, cy));
                    if (it == cells_.end()) continue;
                    for (const Entry& e : it->second)
                        if (inRect(e)) visit(e.id, QPointF(e.x, e.y));
                }
            return;
        }
        for (const auto& [cellKey, entries] : cells_) {
            const int cx = int(cellKey >> 32), cy = int(cellKey & 0xffffffffu);
            if (cx < cx0 || cx > cx1 || cy < cy0 || cy > cy1) continue;
            const bool whole = cx > cx0 && cx < cx1 && cy > cy0 && cy < cy1;
            for (const Entry& e : entries)
                if (whole || inRect(e)) visit(e.id, QPointF(e.x, e.y));
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        double x;
        double y;
    };
    static int cellOf(double v, int n) {
        const int c = int(std::floor(v * n));
        return c < 0 ? 0 : (c >= n ? n - 1 : c);
    }
    static std::uint64_t key(int cx, int cy) { return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy); }

    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::size_t size_ = 0;
};

} // namespace lumivex
