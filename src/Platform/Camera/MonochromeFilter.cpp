#include "MonochromeFilter.h"

#include "CpuFeatures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef LUMIVEX_X86_DISPATCH
#include <immintrin.h>
#define LUMIVEX_AVX2 LUMIVEX_PIXEL_KERNEL __attribute__((target("avx2")))
#endif

namespace lumivex {

namespace {

using Table = MonochromeFilter::Table;

Table makeCurve(bool videoRange) {
    // The curve of a high-contrast black-and-white print: the darkest shades go fully black
    // (so the red dots of infrared diodes and the glint of a lens stand out against a dark
    // room), then a symmetric S around mid-grey.
    constexpr double crush = 0.05;
    constexpr double steepness = 3.2;
    const double norm = std::tanh(steepness * 0.5);
    Table table{};
    for (int i = 0; i < 256; ++i) {
        double x = videoRange ? (i - 16) / 219.0 : i / 255.0;
        x = std::clamp(x, 0.0, 1.0);
        const double c = std::max(0.0, (x - crush) / (1.0 - crush));
        const double y = 0.5 + 0.5 * std::tanh(steepness * (c - 0.5)) / norm;
        table[std::size_t(i)] = std::uint8_t(std::lround(std::clamp(y, 0.0, 1.0) * 255.0));
    }
    return table;
}

// The loop bodies are written once and inlined into one routine per instruction set.
// Luma bytes that sit `Step` bytes apart (packed YUV) gathered into one row.
template <int Step>
[[gnu::always_inline]] inline void gatherLumaBody(const std::uint8_t* src, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x)
        out[x] = src[x * Step];
}

// Luma of 32-bit RGB pixels whose channels sit at bytes R, G and B of each pixel. With the
// places known when compiling, plain SSE2 handles 8 pixels at a time in 16-bit lanes.
template <int R, int G, int B>
[[gnu::always_inline]] inline void rgbLumaBody(const std::uint8_t* src, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint16_t r = src[4 * x + R], g = src[4 * x + G], b = src[4 * x + B];
        out[x] = std::uint8_t(std::uint16_t(38 * r + 75 * g + 15 * b + 64) >> 7);
    }
}

// The same for channel places only known at run time (a frame view made by hand).
LUMIVEX_PIXEL_KERNEL void rgbLumaAnyOrder(const std::uint8_t* src, std::uint8_t* out, int width, int red, int green,
                                          int blue) {
    for (int x = 0; x < width; ++x) {
        const int r = src[4 * x + red], g = src[4 * x + green], b = src[4 * x + blue];
        out[x] = std::uint8_t((38 * r + 75 * g + 15 * b + 64) >> 7);
    }
}

template <int Step>
LUMIVEX_PIXEL_KERNEL void gatherLumaPortable(const std::uint8_t* src, std::uint8_t* out, int width) {
    gatherLumaBody<Step>(src, out, width);
}
template <int R, int G, int B>
LUMIVEX_PIXEL_KERNEL void rgbLumaPortable(const std::uint8_t* src, std::uint8_t* out, int width) {
    rgbLumaBody<R, G, B>(src, out, width);
}

LUMIVEX_PIXEL_KERNEL void lookUpPortable(const std::uint8_t* src, std::uint8_t* dst, int width,
                                         const std::uint8_t* table) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        dst[x] = table[src[x]];
        dst[x + 1] = table[src[x + 1]];
        dst[x + 2] = table[src[x + 2]];
        dst[x + 3] = table[src[x + 3]];
    }
    for (; x < width; ++x)
        dst[x] = table[src[x]];
}

#ifdef LUMIVEX_X86_DISPATCH
template <int Step> LUMIVEX_AVX2 void gatherLumaAvx2(const std::uint8_t* src, std::uint8_t* out, int width) {
    gatherLumaBody<Step>(src, out, width);
}
template <int R, int G, int B> LUMIVEX_AVX2 void rgbLumaAvx2(const std::uint8_t* src, std::uint8_t* out, int width) {
    rgbLumaBody<R, G, B>(src, out, width);
}

// A whole 256-entry byte table lives in four registers; two byte permutes and a blend on the
// top bit look up 64 pixels at once.
LUMIVEX_PIXEL_KERNEL __attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
lookUpVbmi(const std::uint8_t* src, std::uint8_t* dst, int width, const std::uint8_t* table) {
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    int x = 0;
    for (; x + 64 <= width; x += 64) {
        const __m512i idx = _mm512_loadu_si512(src + x);
        const __m512i low = _mm512_permutex2var_epi8(t0, idx, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, idx, t3);
        _mm512_storeu_si512(dst + x, _mm512_mask_blend_epi8(_mm512_movepi8_mask(idx), low, high));
    }
    if (x < width) {
        const __mmask64 k = (~0ULL) >> (64 - (width - x));
        const __m512i idx = _mm512_maskz_loadu_epi8(k, src + x);
        const __m512i low = _mm512_permutex2var_epi8(t0, idx, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, idx, t3);
        _mm512_mask_storeu_epi8(dst + x, k, _mm512_mask_blend_epi8(_mm512_movepi8_mask(idx), low, high));
    }
}
#endif

bool isLumaFirstPlanar(QVideoFrameFormat::PixelFormat f) {
    switch (f) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        return true;
    default:
        return false;
    }
}

} // namespace

// The routines of one instruction set.
struct MonochromeFilter::Kernels {
    using Row = void (*)(const std::uint8_t*, std::uint8_t*, int);
    Row gather2;
    Row gather4;
    // By the places of R, G and B in the pixel: 1 2 3 (ARGB), 2 1 0 (BGRA), 3 2 1 (ABGR), 0 1 2 (RGBA).
    std::array<Row, 4> rgbLuma;
    void (*lookUp)(const std::uint8_t*, std::uint8_t*, int, const std::uint8_t*);
};

namespace {

using Kernels = MonochromeFilter::Kernels;

int rgbOrder(int red, int green, int blue) {
    static constexpr int orders[4][3] = {{1, 2, 3}, {2, 1, 0}, {3, 2, 1}, {0, 1, 2}};
    for (int i = 0; i < 4; ++i)
        if (orders[i][0] == red && orders[i][1] == green && orders[i][2] == blue) return i;
    return -1;
}

const Kernels portableKernels{
    gatherLumaPortable<2>,
    gatherLumaPortable<4>,
    {rgbLumaPortable<1, 2, 3>, rgbLumaPortable<2, 1, 0>, rgbLumaPortable<3, 2, 1>, rgbLumaPortable<0, 1, 2>},
    lookUpPortable};

#ifdef LUMIVEX_X86_DISPATCH
const Kernels avx2Kernels{gatherLumaAvx2<2>,
                          gatherLumaAvx2<4>,
                          {rgbLumaAvx2<1, 2, 3>, rgbLumaAvx2<2, 1, 0>, rgbLumaAvx2<3, 2, 1>, rgbLumaAvx2<0, 1, 2>},
                          lookUpPortable};
#endif

// Chosen once, on first use, after every runtime (sanitizers included) has started.
const Kernels& kernelsFor(KernelPath path) {
#ifdef LUMIVEX_X86_DISPATCH
    static const Kernels best = [] {
        Kernels k = CpuFeatures::avx2() ? avx2Kernels : portableKernels;
        if (CpuFeatures::avx512Vbmi()) k.lookUp = lookUpVbmi;
        return k;
    }();
    switch (path) {
    case KernelPath::best:
        return best;
    case KernelPath::avx2:
        return CpuFeatures::avx2() ? avx2Kernels : portableKernels;
    case KernelPath::portable:
        break;
    }
#endif
    return portableKernels;
}

} // namespace

MonochromeFilter::MonochromeFilter(Path path) : path_(path), kernels_(&kernelsFor(path)) {}

const MonochromeFilter::Table& MonochromeFilter::toneCurve() {
    static const Table table = makeCurve(false);
    return table;
}

const MonochromeFilter::Table& MonochromeFilter::videoRangeToneCurve() {
    static const Table table = makeCurve(true);
    return table;
}

std::optional<MonochromeFilter::FrameView> MonochromeFilter::describe(const QVideoFrameFormat& format,
                                                                      const std::uint8_t* plane0, qsizetype stride0) {
    FrameView v;
    v.data = plane0;
    v.stride = stride0;
    v.width = format.frameWidth();
    v.height = format.frameHeight();
    // YUV from a camera is video range unless it says otherwise.
    v.videoRange = format.colorRange() != QVideoFrameFormat::ColorRange_Full;
    const auto f = format.pixelFormat();
    auto rgb = [&v](int r, int g, int b) {
        v.layout = Layout::rgb32;
        v.pixelStep = 4;
        v.redOffset = r;
        v.greenOffset = g;
        v.blueOffset = b;
        v.videoRange = false;
    };
    if (isLumaFirstPlanar(f)) {
        v.pixelStep = 1;
    } else if (f == QVideoFrameFormat::Format_YUYV) {
        v.pixelStep = 2;
    } else if (f == QVideoFrameFormat::Format_UYVY) {
        v.pixelStep = 2;
        v.lumaOffset = 1;
    } else if (f == QVideoFrameFormat::Format_AYUV || f == QVideoFrameFormat::Format_AYUV_Premultiplied) {
        v.pixelStep = 4;
        v.lumaOffset = 1;
    } else {
        // The names of these formats give the channels in memory order.
        switch (f) {
        case QVideoFrameFormat::Format_ARGB8888:
        case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
        case QVideoFrameFormat::Format_XRGB8888:
            rgb(1, 2, 3);
            break;
        case QVideoFrameFormat::Format_BGRA8888:
        case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
        case QVideoFrameFormat::Format_BGRX8888:
            rgb(2, 1, 0);
            break;
        case QVideoFrameFormat::Format_ABGR8888:
        case QVideoFrameFormat::Format_XBGR8888:
            rgb(3, 2, 1);
            break;
        case QVideoFrameFormat::Format_RGBA8888:
        case QVideoFrameFormat::Format_RGBX8888:
            rgb(0, 1, 2);
            break;
        default:
            return std::nullopt;
        }
    }
    if (!plane0 || v.width <= 0 || v.height <= 0) return std::nullopt;
    if (stride0 < qsizetype(v.width) * (v.layout == Layout::rgb32 ? 4 : v.pixelStep)) return std::nullopt;
    return v;
}

QImage MonochromeFilter::render(const QVideoFrame& frame) {
    if (!frame.isValid()) return {};
    QVideoFrame mapped = frame; // shares the buffer; mapping does not copy memory frames
    if (!mapped.map(QVideoFrame::ReadOnly)) return {};
    QImage out;
    if (const auto view = describe(mapped.surfaceFormat(), mapped.bits(0), mapped.bytesPerLine(0))) {
        const int bytesPerPixel = view->layout == Layout::rgb32 ? 4 : view->pixelStep;
        const qsizetype needed = view->stride * (view->height - 1) + qsizetype(view->width) * bytesPerPixel;
        if (mapped.mappedBytes(0) <= 0 || needed <= mapped.mappedBytes(0)) out = render(*view);
    } else if (mapped.pixelFormat() == QVideoFrameFormat::Format_Jpeg) {
        // Compressed frames (some webcams' only 1280x720 mode) have to be decoded anyway.
        mapped.unmap();
        const QImage decoded = frame.toImage();
        if (decoded.isNull()) return {};
        const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
        FrameView v;
        v.layout = Layout::rgb32;
        v.data = rgb.constBits();
        v.stride = rgb.bytesPerLine();
        v.width = rgb.width();
        v.height = rgb.height();
        v.pixelStep = 4;
        v.redOffset = 2;
        v.greenOffset = 1;
        v.blueOffset = 0;
        return render(v);
    }
    mapped.unmap();
    return out;
}

int MonochromeFilter::outputSlot(int width, int height) {
    const auto fits = [&](const QImage& image) {
        return !image.isNull() && image.width() == width && image.height() == height;
    };
    // An image nobody else holds any more (the view has moved on) is written again.
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (fits(outputs_[i]) && outputs_[i].isDetached()) return int(i);
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        if (!fits(outputs_[i])) {
            outputs_[i] = QImage(width, height, QImage::Format_Grayscale8);
            return int(i);
        }
    }
    // All still held elsewhere: drop our reference to one; its holder keeps its copy.
    const int i = nextSlot_;
    nextSlot_ = (nextSlot_ + 1) % int(outputs_.size());
    outputs_[std::size_t(i)] = QImage(width, height, QImage::Format_Grayscale8);
    return i;
}

QImage MonochromeFilter::render(const FrameView& v) {
    if (!v.data || v.width <= 0 || v.height <= 0) return {};
    QImage& out = outputs_[std::size_t(outputSlot(v.width, v.height))];
    if (out.isNull()) return {};
    const Table& table = v.videoRange ? videoRangeToneCurve() : toneCurve();
    // The pool holds the only reference here, so bits() writes in place without a copy.
    std::uint8_t* dstBase = out.bits();
    const qsizetype dstStride = out.bytesPerLine();
    auto& scratch = scratch_;
    if (scratch.size() < std::size_t(v.width)) scratch.resize(std::size_t(v.width));
    const int order = rgbOrder(v.redOffset, v.greenOffset, v.blueOffset);
    for (int y = 0; y < v.height; ++y) {
        const std::uint8_t* src = v.data + qsizetype(y) * v.stride;
        std::uint8_t* dst = dstBase + qsizetype(y) * dstStride;
        const std::uint8_t* luma = src;
        if (v.layout == Layout::luma) {
            if (v.pixelStep == 2)
                kernels_->gather2(src + v.lumaOffset, scratch.data(), v.width);
            else if (v.pixelStep == 4)
                kernels_->gather4(src + v.lumaOffset, scratch.data(), v.width);
            if (v.pixelStep != 1) luma = scratch.data();
        } else {
            if (order >= 0)
                kernels_->rgbLuma[std::size_t(order)](src, scratch.data(), v.width);
            else
                rgbLumaAnyOrder(src, scratch.data(), v.width, v.redOffset, v.greenOffset, v.blueOffset);
            luma = scratch.data();
        }
        kernels_->lookUp(luma, dst, v.width, table.data());
    }
    return out;
}

} // namespace lumivex
