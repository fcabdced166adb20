#include "TestPatternSource.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumivex {

namespace {

struct Yuv {
    int y, u, v;
};

std::uint8_t clampByte(double value) {
    return std::uint8_t(std::clamp<long>(std::lround(value), 0, 255));
}

// BT.601 in video range, as webcams deliver it.
Yuv toYuv(const QColor& c) {
    const double r = c.red(), g = c.green(), b = c.blue();
    return {clampByte(16 + 0.25679 * r + 0.50413 * g + 0.09791 * b),
            clampByte(128 - 0.14822 * r - 0.29099 * g + 0.43922 * b),
            clampByte(128 + 0.43922 * r - 0.36779 * g - 0.07143 * b)};
}

// One 32-bit pixel, bytes in memory order B G R X.
void putBgrx(std::uint8_t* pixel, const QColor& c) {
    pixel[0] = std::uint8_t(c.blue());
    pixel[1] = std::uint8_t(c.green());
    pixel[2] = std::uint8_t(c.red());
    pixel[3] = 0xff;
}

// One row's run of pixels [x0, x1) set to a colour, in the frame's own layout. Packed and
// half-height chroma is shared by two pixels: runs are widened to even ends.
void fillRun(QVideoFrame& mapped, int y, int x0, int x1, const QColor& color) {
    const QSize size = mapped.size();
    if (y < 0 || y >= size.height()) return;
    const int evenWidth = size.width() & ~1;
    x0 = std::clamp(x0 & ~1, 0, evenWidth);
    x1 = std::clamp((x1 + 1) & ~1, 0, evenWidth);
    switch (mapped.pixelFormat()) {
    case QVideoFrameFormat::Format_YUYV: {
        const Yuv c = toYuv(color);
        std::uint8_t* row = mapped.bits(0) + qsizetype(y) * mapped.bytesPerLine(0);
        for (int x = x0; x < x1; x += 2) {
            row[2 * x] = std::uint8_t(c.y);
            row[2 * x + 1] = std::uint8_t(c.u);
            row[2 * x + 2] = std::uint8_t(c.y);
            row[2 * x + 3] = std::uint8_t(c.v);
        }
        break;
    }
    case QVideoFrameFormat::Format_NV12: {
        const Yuv c = toYuv(color);
        std::uint8_t* luma = mapped.bits(0) + qsizetype(y) * mapped.bytesPerLine(0);
        std::uint8_t* chroma = mapped.bits(1) + qsizetype(y / 2) * mapped.bytesPerLine(1);
        for (int x = x0; x < x1; ++x) {
            luma[x] = std::uint8_t(c.y);
            chroma[x] = std::uint8_t(x % 2 ? c.v : c.u);
        }
        break;
    }
    case QVideoFrameFormat::Format_BGRX8888: {
        std::uint8_t* row = mapped.bits(0) + qsizetype(y) * mapped.bytesPerLine(0);
        for (int x = x0; x < x1; ++x)
            putBgrx(row + 4 * x, color);
        break;
    }
    default:
        break;
    }
}

} // namespace

TestPatternSource::TestPatternSource(Options options) : options_(std::move(options)) {}

TestPatternSource::~TestPatternSource() {
    timer_.cancel();
}

std::optional<TestPatternSource::Options> TestPatternSource::parse(const QString& spec) {
    const QStringList parts = spec.split(u':');
    if (parts.isEmpty() || parts.first() != QLatin1String("pattern")) return std::nullopt;
    Options options;
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)x(\\d+)$"));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p == QLatin1String("torch"))
            options.torch = true;
        else if (p == QLatin1String("locked"))
            options.torchLockFails = true;
        else if (p == QLatin1String("denied"))
            options.authorization = CameraAuthorizationStatus::denied;
        else if (p == QLatin1String("yuyv"))
            options.pixelFormat = QVideoFrameFormat::Format_YUYV;
        else if (p == QLatin1String("nv12"))
            options.pixelFormat = QVideoFrameFormat::Format_NV12;
        else if (p == QLatin1String("rgb32"))
            options.pixelFormat = QVideoFrameFormat::Format_BGRX8888;
        else if (p.startsWith(QLatin1String("fps="))) {
            bool ok = false;
            const double fps = p.mid(4).toDouble(&ok);
            if (ok && fps > 0 && fps <= 240) options.framesPerSecond = fps;
        } else if (const auto m = sizePattern.match(p); m.hasMatch()) {
            const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
            // Even sizes keep the chroma of packed and half-height layouts whole.
            if (w >= 2 && h >= 2 && w <= 7680 && h <= 4320) options.size = QSize(w & ~1, h & ~1);
        } else {
            console::print(QStringLiteral("Unknown test pattern option: ") + p);
        }
    }
    return options;
}

QColor TestPatternSource::colorAt(int x, int y, QSize size) {
    static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red,    Qt::blue, Qt::black};
    if (y < size.height() * 2 / 3) {
        const int bar = std::clamp(x * 8 / std::max(1, size.width()), 0, 7);
        return bars[bar];
    }
    const int grey = std::clamp(x * 256 / std::max(1, size.width()), 0, 255);
    return QColor(grey, grey, grey);
}

QVideoFrame TestPatternSource::makeFrame(QVideoFrameFormat::PixelFormat format, QSize size) {
    QVideoFrameFormat videoFormat(size, format);
    const bool yuv = format == QVideoFrameFormat::Format_YUYV || format == QVideoFrameFormat::Format_NV12;
    videoFormat.setColorRange(yuv ? QVideoFrameFormat::ColorRange_Video : QVideoFrameFormat::ColorRange_Full);
    videoFormat.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    QVideoFrame frame(videoFormat);
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    const int w = size.width(), h = size.height();
    switch (format) {
    case QVideoFrameFormat::Format_YUYV:
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0);
            for (int x = 0; x + 1 < w; x += 2) {
                const Yuv a = toYuv(colorAt(x, y, size)), b = toYuv(colorAt(x + 1, y, size));
                row[2 * x] = std::uint8_t(a.y);
                row[2 * x + 1] = std::uint8_t((a.u + b.u + 1) / 2);
                row[2 * x + 2] = std::uint8_t(b.y);
                row[2 * x + 3] = std::uint8_t((a.v + b.v + 1) / 2);
            }
        }
        break;
    case QVideoFrameFormat::Format_NV12:
        for (int y = 0; y < h; ++y) {
            std::uint8_t* luma = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0);
            std::uint8_t* chroma = frame.bits(1) + qsizetype(y / 2) * frame.bytesPerLine(1);
            for (int x = 0; x < w; ++x) {
                const Yuv c = toYuv(colorAt(x, y, size));
                luma[x] = std::uint8_t(c.y);
                if (y % 2 == 0 && x % 2 == 0) {
                    chroma[x] = std::uint8_t(c.u);
                    chroma[x + 1] = std::uint8_t(c.v);
                }
            }
        }
        break;
    case QVideoFrameFormat::Format_BGRX8888:
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0);
            for (int x = 0; x < w; ++x)
                putBgrx(row + 4 * x, colorAt(x, y, size));
        }
        break;
    default:
        frame.unmap();
        return {};
    }
    frame.unmap();
    return frame;
}

QRect TestPatternSource::slidingBlock(QSize size, double seconds) {
    // Across the bars once every four seconds, entering on the left as it leaves on the right.
    const int side = std::max(4, size.height() / 15) & ~1;
    const double phase = seconds / 4.0 - std::floor(seconds / 4.0);
    const int x = int(std::lround(phase * (size.width() + side))) - side;
    return QRect(x & ~1, size.height() * 9 / 20, side, side);
}

QPoint TestPatternSource::blinkingDotCentre(QSize size) {
    // In the middle of the black bar, well away from the other bars and the sliding block.
    return QPoint(size.width() * 15 / 16, size.height() / 3);
}

int TestPatternSource::blinkingDotRadius(QSize size) {
    return std::max(1, size.height() / 180);
}

bool TestPatternSource::blinkingDotLit(double seconds) {
    return seconds - std::floor(seconds) < 0.5;
}

QVideoFrame TestPatternSource::liveFrame(const QVideoFrame& still, double seconds) {
    QVideoFrame source = still;
    QVideoFrame frame(still.surfaceFormat());
    if (!source.map(QVideoFrame::ReadOnly)) return {};
    if (!frame.map(QVideoFrame::WriteOnly)) {
        source.unmap();
        return {};
    }
    for (int plane = 0; plane < source.planeCount(); ++plane)
        std::memcpy(frame.bits(plane), source.bits(plane),
                    std::size_t(std::min(source.mappedBytes(plane), frame.mappedBytes(plane))));
    source.unmap();

    const QSize size = frame.size();
    const QRect block = slidingBlock(size, seconds);
    const int border = std::max(1, block.width() / 12);
    for (int y = block.top(); y <= block.bottom(); ++y) {
        const bool edge = y < block.top() + border || y > block.bottom() - border;
        fillRun(frame, y, block.left(), block.right() + 1, edge ? Qt::black : QColor(128, 128, 128));
        if (!edge) {
            fillRun(frame, y, block.left(), block.left() + border, Qt::black);
            fillRun(frame, y, block.right() + 1 - border, block.right() + 1, Qt::black);
        }
    }
    if (blinkingDotLit(seconds)) {
        // An infrared diode shows pale violet through a camera without an infrared filter.
        const QColor glow(255, 235, 255);
        const QPoint c = blinkingDotCentre(size);
        const int r = blinkingDotRadius(size);
        for (int dy = -r; dy <= r; ++dy) {
            const int half = int(std::floor(std::sqrt(double(r * r - dy * dy))));
            fillRun(frame, c.y() + dy, c.x() - half, c.x() + half + 1, glow);
        }
    }
    frame.unmap();
    return frame;
}

QVideoFrame TestPatternSource::makeFrame(QVideoFrameFormat::PixelFormat format, QSize size, double seconds) {
    const QVideoFrame still = makeFrame(format, size);
    return still.isValid() ? liveFrame(still, seconds) : QVideoFrame();
}

void TestPatternSource::start() {
    if (running_) return;
    running_ = true;
    // A camera the user has not allowed runs without frames.
    if (options_.authorization != CameraAuthorizationStatus::authorized) return;
    if (!still_.isValid()) still_ = makeFrame(options_.pixelFormat, options_.size);
    if (!still_.isValid()) {
        console::print(QStringLiteral("Test pattern: unsupported pixel format"));
        return;
    }
    timer_ = Scheduler::main().every(1.0 / options_.framesPerSecond, [this] {
        ++delivered_;
        const QVideoFrame frame = liveFrame(still_, double(delivered_) / options_.framesPerSecond);
        if (frame.isValid()) deliver(frame);
    });
}

void TestPatternSource::stop() {
    timer_.cancel();
    running_ = false;
}

bool TestPatternSource::lockForConfiguration() {
    if (options_.torchLockFails || locked_) return false;
    locked_ = true;
    return true;
}

void TestPatternSource::setTorchMode(TorchMode mode) {
    if (options_.torch && locked_) torchMode_ = mode;
}

} // namespace lumivex
