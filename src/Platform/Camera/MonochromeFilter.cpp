#include "MonochromeFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LUMIVEX_X86_DISPATCH 1
#if defined(__clang__)
#define LUMIVEX_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LUMIVEX_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
#else
#define LUMIVEX_CLONES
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

// Luma bytes that sit `Step` bytes apart (packed YUV) gathered into one row.
template <int Step> LUMIVEX_CLONES void gatherLuma(const std::uint8_t* src, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x)
        out[x] = src[x * Step];
}

LUMIVEX_CLONES void rgbLuma(const std::uint8_t* src, std::uint8_t* out, int width, unsigned redShift,
                            unsigned greenShift, unsigned blueShift) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        std::memcpy(&p, src + 4 * x, 4);
        const std::uint32_t r = (p >> redShift) & 0xffu;
        const std::uint32_t g = (p >> greenShift) & 0xffu;
        const std::uint32_t b = (p >> blueShift) & 0xffu;
        out[x] = std::uint8_t((38u * r + 75u * g + 15u * b + 64u) >> 7);
    }
}

void lookUpPortable(const std::uint8_t* src, std::uint8_t* dst, int width, const std::uint8_t* table) {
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
// A whole 256-entry byte table lives in four registers; two byte permutes and a blend on the
// top bit look up 64 pixels at once.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void lookUpVbmi(const std::uint8_t* src, std::uint8_t* dst,
                                                                       int width, const std::uint8_t* table) {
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

bool hasVbmi() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
}
#endif

void lookUp(const std::uint8_t* src, std::uint8_t* dst, int width, const std::uint8_t* table) {
#ifdef LUMIVEX_X86_DISPATCH
    if (hasVbmi()) return lookUpVbmi(src, dst, width, table);
#endif
    lookUpPortable(src, dst, width, table);
}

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

MonochromeFilter::MonochromeFilter() = default;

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
    for (int y = 0; y < v.height; ++y) {
        const std::uint8_t* src = v.data + qsizetype(y) * v.stride;
        std::uint8_t* dst = dstBase + qsizetype(y) * dstStride;
        const std::uint8_t* luma = src;
        if (v.layout == Layout::luma) {
            if (v.pixelStep == 2)
                gatherLuma<2>(src + v.lumaOffset, scratch.data(), v.width);
            else if (v.pixelStep == 4)
                gatherLuma<4>(src + v.lumaOffset, scratch.data(), v.width);
            if (v.pixelStep != 1) luma = scratch.data();
        } else {
            rgbLuma(src, scratch.data(), v.width, unsigned(8 * v.redOffset), unsigned(8 * v.greenOffset),
                    unsigned(8 * v.blueOffset));
            luma = scratch.data();
        }
        lookUp(luma, dst, v.width, table.data());
    }
    return out;
}

} // namespace lumivex
