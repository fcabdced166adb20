#pragma once

#include "CpuFeatures.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumivex {

// The black-and-white picture of the camera tab: luma, then an S-shaped tone curve with a
// slight crush of the blacks, read straight from the camera's own pixel layout (the Y plane
// of planar YUV, the Y bytes of packed YUV, or 32-bit RGB) into an 8-bit grey image.
//
// One filter serves one screen and is used from one thread. It keeps a few output images
// and reuses one as soon as nobody else holds it, so a steady stream of frames does not
// allocate.
class MonochromeFilter {
  public:
    enum class Layout {
        luma,  // luma bytes `pixelStep` apart: planar Y (1), YUYV/UYVY (2), AYUV (4)
        rgb32, // 4 bytes per pixel, channels at the given offsets
    };

    // Where the pixels of one frame are; nothing is copied.
    struct FrameView {
        Layout layout = Layout::luma;
        const std::uint8_t* data = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
        int pixelStep = 1;
        int lumaOffset = 0;
        int redOffset = 0;
        int greenOffset = 1;
        int blueOffset = 2;
        bool videoRange = false; // luma in 16..235 rather than 0..255
    };

    using Table = std::array<std::uint8_t, 256>;

    using Path = KernelPath;

    explicit MonochromeFilter(Path path = Path::best);
    Path path() const { return path_; }

    // The filtered picture of a frame, or a null image when the frame cannot be read
    // (unknown or GPU-only format, mapping failed).
    QImage render(const QVideoFrame& frame);
    QImage render(const FrameView& view);

    // How a mapped frame of `format` is read, or nothing when the filter cannot read it.
    static std::optional<FrameView> describe(const QVideoFrameFormat& format, const std::uint8_t* plane0,
                                             qsizetype stride0);

    // Output grey for a full-range luma value.
    static const Table& toneCurve();
    // The same for luma in video range (16..235), expanded to full range first.
    static const Table& videoRangeToneCurve();
    // Full-range luma of an sRGB colour as the filter computes it (BT.601 weights).
    static int luma(int red, int green, int blue) { return (38 * red + 75 * green + 15 * blue + 64) >> 7; }

    struct Kernels;

  private:
    int outputSlot(int width, int height);

    Path path_;
    const Kernels* kernels_;

    std::array<QImage, 3> outputs_;
    int nextSlot_ = 0;
    std::vector<std::uint8_t> scratch_;
};

} // namespace lumivex
