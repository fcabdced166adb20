#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace lumivex {

// One square of the Web Mercator tile pyramid: zoom level z has 2^z × 2^z tiles, x counted
// eastwards from 180° west and y southwards from the top edge (the "XYZ" scheme of the
// OpenStreetMap tile servers; MBTiles files count rows the other way).
struct TileId {
    int z = 0;
    int x = 0;
    int y = 0;

    static constexpr int maxZoomLevel = 30;

    bool isValid() const {
        if (z < 0 || z > maxZoomLevel) return false;
        const std::int64_t n = std::int64_t(1) << z;
        return x >= 0 && y >= 0 && x < n && y < n;
    }
    // The tile `levels` zoom levels up that contains this one.
    TileId ancestor(int levels = 1) const { return TileId{z - levels, x >> levels, y >> levels}; }

    friend auto operator<=>(const TileId&, const TileId&) = default;
};

} // namespace lumivex

template <> struct std::hash<lumivex::TileId> {
    std::size_t operator()(const lumivex::TileId& t) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(std::uint32_t(t.z)) << 58) ^
                                          (std::uint64_t(std::uint32_t(t.x)) << 29) ^
                                          std::uint64_t(std::uint32_t(t.y)));
    }
};
