#include "GlintDetector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#ifdef LUMIVEX_X86_DISPATCH
#define LUMIVEX_AVX2 LUMIVEX_PIXEL_KERNEL __attribute__((target("avx2")))
#endif

namespace lumivex {

namespace {

using Byte = std::uint8_t;
constexpr int reach = GlintDetector::ringDistance;

// The loop bodies are written once and inlined into one routine per instruction set. They
// use nothing that is not inlined with them (std::max would stay a call under a sanitizer).
template <typename T> [[gnu::always_inline]] inline T larger(T a, T b) {
    return a > b ? a : b;
}

// The brightest pixel of each 4x4 cell of one band of four rows.
[[gnu::always_inline]] inline void poolBandBody(const Byte* src, qsizetype stride, int width, Byte* rowMax, Byte* cells,
                                                int columns) {
    const Byte* r0 = src;
    const Byte* r1 = src + stride;
    const Byte* r2 = src + 2 * stride;
    const Byte* r3 = src + 3 * stride;
    for (int x = 0; x < width; ++x)
        rowMax[x] = larger(larger(r0[x], r1[x]), larger(r2[x], r3[x]));
    for (int c = 0; c < columns; ++c) {
        std::uint32_t w;
        std::memcpy(&w, rowMax + 4 * c, 4);
        const std::uint32_t a = larger(w & 0xffu, (w >> 8) & 0xffu);
        const std::uint32_t b = larger((w >> 16) & 0xffu, w >> 24);
        cells[c] = Byte(larger(a, b));
    }
}

// The brightest of the seven cells centred on each cell of a row (its ends left out).
[[gnu::always_inline]] inline void acrossBody(const Byte* in, Byte* out, int n) {
    for (int x = reach; x < n - reach; ++x) {
        const Byte a = larger(larger(in[x - 3], in[x - 2]), larger(in[x - 1], in[x]));
        const Byte b = larger(larger(in[x + 1], in[x + 2]), in[x + 3]);
        out[x] = larger(a, b);
    }
}

// The brightest of the seven cells centred on each cell of a column, for one row.
[[gnu::always_inline]] inline void downBody(const Byte* top, qsizetype stride, Byte* out, int n) {
    for (int x = 0; x < n; ++x) {
        const Byte a = larger(larger(top[x], top[x + stride]), larger(top[x + 2 * stride], top[x + 3 * stride]));
        const Byte b = larger(larger(top[x + 4 * stride], top[x + 5 * stride]), top[x + 6 * stride]);
        out[x] = larger(a, b);
    }
}

// A cell that is bright and far above every cell of its ring keeps its brightness; the
// others become 0. The ring's top and bottom sides are the across-maxima three rows up and
// down, its left and right sides the down-maxima three columns aside.
[[gnu::always_inline]] inline void candidatesBody(const Byte* cells, const Byte* acrossUp, const Byte* acrossDown,
                                                  const Byte* down, Byte* out, int n) {
    for (int x = reach; x < n - reach; ++x) {
        const int ring = larger(larger(acrossUp[x], acrossDown[x]), larger(down[x - reach], down[x + reach]));
        const int v = cells[x];
        out[x] = v >= GlintDetector::brightFloor && v - ring >= GlintDetector::contrast ? Byte(v) : Byte(0);
    }
}

LUMIVEX_PIXEL_KERNEL void poolBandPortable(const Byte* src, qsizetype stride, int width, Byte* rowMax, Byte* cells,
                                           int columns) {
    poolBandBody(src, stride, width, rowMax, cells, columns);
}
LUMIVEX_PIXEL_KERNEL void acrossPortable(const Byte* in, Byte* out, int n) {
    acrossBody(in, out, n);
}
LUMIVEX_PIXEL_KERNEL void downPortable(const Byte* top, qsizetype stride, Byte* out, int n) {
    downBody(top, stride, out, n);
}
LUMIVEX_PIXEL_KERNEL void candidatesPortable(const Byte* cells, const Byte* up, const Byte* down, const Byte* aside,
                                             Byte* out, int n) {
    candidatesBody(cells, up, down, aside, out, n);
}

#ifdef LUMIVEX_X86_DISPATCH
LUMIVEX_AVX2 void poolBandAvx2(const Byte* src, qsizetype stride, int width, Byte* rowMax, Byte* cells, int columns) {
    poolBandBody(src, stride, width, rowMax, cells, columns);
}
LUMIVEX_AVX2 void acrossAvx2(const Byte* in, Byte* out, int n) {
    acrossBody(in, out, n);
}
LUMIVEX_AVX2 void downAvx2(const Byte* top, qsizetype stride, Byte* out, int n) {
    downBody(top, stride, out, n);
}
LUMIVEX_AVX2 void candidatesAvx2(const Byte* cells, const Byte* up, const Byte* down, const Byte* aside, Byte* out,
                                 int n) {
    candidatesBody(cells, up, down, aside, out, n);
}
#endif

} // namespace

struct GlintDetector::Kernels {
    void (*poolBand)(const Byte*, qsizetype, int, Byte*, Byte*, int);
    void (*across)(const Byte*, Byte*, int);
    void (*down)(const Byte*, qsizetype, Byte*, int);
    void (*candidates)(const Byte*, const Byte*, const Byte*, const Byte*, Byte*, int);
};

namespace {

const GlintDetector::Kernels portableKernels{poolBandPortable, acrossPortable, downPortable, candidatesPortable};

const GlintDetector::Kernels& bestKernels() {
#ifdef LUMIVEX_X86_DISPATCH
    static const GlintDetector::Kernels avx2{poolBandAvx2, acrossAvx2, downAvx2, candidatesAvx2};
    if (CpuFeatures::avx2()) return avx2;
#endif
    return portableKernels;
}

} // namespace

GlintDetector::GlintDetector(Path path) : kernels_(path == Path::portable ? &portableKernels : &bestKernels()) {}

void GlintDetector::reset() {
    tracks_.clear();
    spots_.clear();
    glints_.clear();
}

void GlintDetector::resize(QSize size) {
    reset();
    size_ = size;
    columns_ = size.width() / cellSize;
    rows_ = size.height() / cellSize;
    gridStride_ = (qsizetype(columns_) + 31) & ~qsizetype(31);
    const std::size_t cells = std::size_t(gridStride_) * std::size_t(std::max(rows_, 0));
    cells_.assign(cells, 0);
    across_.assign(cells, 0);
    down_.assign(cells, 0);
    candidates_.assign(cells, 0);
    rowScratch_.assign(std::size_t(size.width()), 0);
}

const std::vector<GlintDetector::Glint>& GlintDetector::process(const QImage& grey) {
    if (grey.format() != QImage::Format_Grayscale8) {
        reset();
        return glints_;
    }
    if (grey.size() != size_) resize(grey.size());
    spots_.clear();
    if (columns_ > 2 * reach && rows_ > 2 * reach) findSpots(grey);
    follow();
    return glints_;
}

void GlintDetector::findSpots(const QImage& grey) {
    const Kernels& k = *kernels_;
    const qsizetype stride = grey.bytesPerLine();
    Byte* cells = cells_.data();
    Byte* across = across_.data();
    Byte* down = down_.data();
    Byte* candidates = candidates_.data();
    const int width = columns_ * cellSize;
    for (int y = 0; y < rows_; ++y) {
        k.poolBand(grey.constScanLine(y * cellSize), stride, width, rowScratch_.data(), cells + y * gridStride_,
                   columns_);
        k.across(cells + y * gridStride_, across + y * gridStride_, columns_);
    }
    for (int y = reach; y < rows_ - reach; ++y)
        k.down(cells + (y - reach) * gridStride_, gridStride_, down + y * gridStride_, columns_);
    for (int y = reach; y < rows_ - reach; ++y)
        k.candidates(cells + y * gridStride_, across + (y - reach) * gridStride_, across + (y + reach) * gridStride_,
                     down + y * gridStride_, candidates + y * gridStride_, columns_);

    // Neighbouring spot cells (a spot across a cell border, a halo) make one spot.
    boxes_.clear();
    bool full = false;
    for (int y = reach; y < rows_ - reach && !full; ++y) {
        const Byte* row = candidates + y * gridStride_;
        for (int x = reach; x < columns_ - reach; ++x) {
            // Most of a picture has no spot: skip eight cells at a time.
            if ((x & 7) == 0 && x + 8 <= columns_ - reach) {
                std::uint64_t eight;
                std::memcpy(&eight, row + x, 8);
                if (!eight) {
                    x += 7;
                    continue;
                }
            }
            const int v = row[x];
            if (!v) continue;
            auto near = std::find_if(boxes_.begin(), boxes_.end(), [x, y](const Box& b) {
                return x >= b.x0 - 2 && x <= b.x1 + 2 && y >= b.y0 - 2 && y <= b.y1 + 2;
            });
            if (near != boxes_.end()) {
                near->x0 = std::min(near->x0, x);
                near->x1 = std::max(near->x1, x);
                near->y1 = y;
                near->peak = std::max(near->peak, v);
            } else if (int(boxes_.size()) < maxSpots) {
                boxes_.push_back({x, y, x, y, v});
            } else {
                full = true;
                break;
            }
        }
    }
    for (const Box& b : boxes_)
        addSpot(grey, b.x0, b.y0, b.x1, b.y1, b.peak);
}

// The spot's centre is the centroid of its brightest pixels, to the pixel.
void GlintDetector::addSpot(const QImage& grey, int x0, int y0, int x1, int y1, int peak) {
    const int threshold = std::max(int(brightFloor), peak - contrast / 2);
    double sum = 0, sumX = 0, sumY = 0;
    int left = size_.width(), right = -1, top = size_.height(), bottom = -1;
    for (int y = y0 * cellSize; y < (y1 + 1) * cellSize; ++y) {
        const Byte* row = grey.constScanLine(y);
        for (int x = x0 * cellSize; x < (x1 + 1) * cellSize; ++x) {
            if (row[x] < threshold) continue;
            const double w = row[x] - threshold + 1;
            sum += w;
            sumX += w * (x + 0.5);
            sumY += w * (y + 0.5);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (sum <= 0) return;
    const double extent = std::max(right - left + 1, bottom - top + 1);
    spots_.push_back({QPointF(sumX / sum, sumY / sum), std::max(12.0, extent / 2 + 8)});
}

void GlintDetector::follow() {
    constexpr std::uint32_t windowMask = window >= 32 ? ~0u : (1u << window) - 1u;
    for (Track& t : tracks_)
        t.seen <<= 1;
    for (const Glint& spot : spots_) {
        Track* nearest = nullptr;
        double best = followDistance * followDistance;
        for (Track& t : tracks_) {
            if (t.seen & 1u) continue; // already matched in this picture
            const QPointF d = t.centre - spot.centre;
            const double distance = QPointF::dotProduct(d, d);
            if (distance <= best) {
                best = distance;
                nearest = &t;
            }
        }
        if (nearest) {
            nearest->centre = spot.centre;
            nearest->radius = spot.radius;
            nearest->seen |= 1u;
        } else if (int(tracks_.size()) < maxTracks) {
            tracks_.push_back({spot.centre, spot.radius, 1u});
        }
    }
    tracks_.erase(
        std::remove_if(tracks_.begin(), tracks_.end(), [](const Track& t) { return (t.seen & windowMask) == 0; }),
        tracks_.end());
    glints_.clear();
    for (const Track& t : tracks_)
        if (std::popcount(t.seen & windowMask) >= framesToMark) glints_.push_back({t.centre, t.radius});
}

} // namespace lumivex
