#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Camera/TestPatternSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

using namespace lumivex;

namespace {

int greyAt(const QImage& image, int x, int y) {
    return image.constScanLine(y)[x];
}

// What the picture should show for a colour the camera saw.
int expectedGrey(const QColor& c) {
    return MonochromeFilter::toneCurve()[std::size_t(MonochromeFilter::luma(c.red(), c.green(), c.blue()))];
}

QVideoFrame frameFrom(QVideoFrameFormat::PixelFormat format, QSize size, QVideoFrameFormat::ColorRange range,
                      const std::vector<std::uint8_t>& bytes) {
    QVideoFrameFormat f(size, format);
    f.setColorRange(range);
    QVideoFrame frame(f);
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    const int rowBytes = size.width() * (format == QVideoFrameFormat::Format_YUYV ? 2 : 4);
    for (int y = 0; y < size.height(); ++y)
        std::copy_n(bytes.data() + std::size_t(y) * rowBytes, rowBytes, frame.bits(0) + y * frame.bytesPerLine(0));
    frame.unmap();
    return frame;
}

} // namespace

TEST(ToneCurve, IsAnSCurveThatCrushesTheBlacks) {
    const auto& t = MonochromeFilter::toneCurve();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[255], 255);
    for (int i = 1; i < 256; ++i)
        ASSERT_GE(t[std::size_t(i)], t[std::size_t(i - 1)]) << i;
    EXPECT_EQ(t[8], 0) << "the darkest shades go fully black";
    EXPECT_LT(t[64], 64 - 10) << "shadows are pushed down";
    EXPECT_GT(t[192], 192 + 10) << "highlights are pushed up";
    EXPECT_GT(t[140] - t[116], 24 + 10) << "mid-tones gain contrast";

    // Video-range luma is first stretched to full range.
    const auto& v = MonochromeFilter::videoRangeToneCurve();
    EXPECT_EQ(v[16], 0);
    EXPECT_EQ(v[235], 255);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[255], 255);
    EXPECT_NEAR(v[126], t[128], 2);
}

// The colour bars and the grey ramp of the test pattern, through each camera layout: a
// grey picture whose shades follow the luma of the colour and the curve.
TEST(MonochromeFilter, TurnsEveryCameraLayoutIntoTheCurvedGreyOfItsColours) {
    struct Case {
        const char* name;
        QVideoFrameFormat::PixelFormat format;
    };
    const Case cases[] = {{"YUYV", QVideoFrameFormat::Format_YUYV},
                          {"NV12", QVideoFrameFormat::Format_NV12},
                          {"RGB32", QVideoFrameFormat::Format_BGRX8888}};
    const QSize size(1280, 720);
    MonochromeFilter filter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = filter.render(TestPatternSource::makeFrame(c.format, size));
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(out.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(out.size(), size);
        for (int bar = 0; bar < 8; ++bar) {
            const int x = bar * 160 + 80, y = 200;
            const QColor in = TestPatternSource::colorAt(x, y, size);
            EXPECT_NEAR(greyAt(out, x, y), expectedGrey(in), 3) << "bar " << bar << " " << in.name().toStdString();
        }
        for (int x = 0; x < 1280; x += 97) {
            const QColor in = TestPatternSource::colorAt(x, 700, size);
            EXPECT_NEAR(greyAt(out, x, 700), expectedGrey(in), 3) << "ramp at " << x;
        }
        // Luma, not an average: green is far brighter than blue, red in between.
        EXPECT_GT(greyAt(out, 3 * 160 + 80, 200), greyAt(out, 5 * 160 + 80, 200));
        EXPECT_GT(greyAt(out, 5 * 160 + 80, 200), greyAt(out, 6 * 160 + 80, 200));
    }
}

// Odd widths and padded rows exercise the ends of the vectorised loops, on the widest routines
// this processor has and on the plain ones.
TEST(MonochromeFilter, EveryPixelOfOddSizesMatchesTheTable) {
    for (const auto path :
         {MonochromeFilter::Path::best, MonochromeFilter::Path::avx2, MonochromeFilter::Path::portable}) {
        SCOPED_TRACE(int(path));
        std::mt19937 random(7);
        MonochromeFilter filter(path);
        for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(63, 2), QSize(65, 3), QSize(130, 5), QSize(1283, 4)}) {
            for (const auto format : {QVideoFrameFormat::Format_BGRX8888, QVideoFrameFormat::Format_YUYV}) {
                if (format == QVideoFrameFormat::Format_YUYV && size.width() % 2) continue;
                SCOPED_TRACE(
                    QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(int(format)).toStdString());
                const bool rgb = format == QVideoFrameFormat::Format_BGRX8888;
                std::vector<std::uint8_t> bytes(std::size_t(size.width()) * size.height() * (rgb ? 4 : 2));
                for (auto& b : bytes)
                    b = std::uint8_t(random());
                const QImage out = filter.render(
                    frameFrom(format, size,
                              rgb ? QVideoFrameFormat::ColorRange_Full : QVideoFrameFormat::ColorRange_Video, bytes));
                ASSERT_EQ(out.size(), size);
                for (int y = 0; y < size.height(); ++y) {
                    for (int x = 0; x < size.width(); ++x) {
                        int expected;
                        if (rgb) {
                            const std::uint8_t* p = bytes.data() + (std::size_t(y) * size.width() + x) * 4;
                            expected =
                                MonochromeFilter::toneCurve()[std::size_t(MonochromeFilter::luma(p[2], p[1], p[0]))];
                        } else {
                            expected =
                                MonochromeFilter::videoRangeToneCurve()[bytes[(std::size_t(y) * size.width() + x) * 2]];
                        }
                        ASSERT_EQ(greyAt(out, x, y), expected) << x << "," << y;
                    }
                }
            }
        }
    }
}

// The filter reuses its output images; one the view still shows must never change under it.
TEST(MonochromeFilter, APictureStillShownIsNeverOverwrittenByTheNextFrame) {
    MonochromeFilter filter;
    const QSize size(64, 8);
    const QVideoFrame white = frameFrom(QVideoFrameFormat::Format_BGRX8888, size, QVideoFrameFormat::ColorRange_Full,
                                        std::vector<std::uint8_t>(64 * 8 * 4, 0xff));
    const QVideoFrame black = frameFrom(QVideoFrameFormat::Format_BGRX8888, size, QVideoFrameFormat::ColorRange_Full,
                                        std::vector<std::uint8_t>(64 * 8 * 4, 0x00));
    std::vector<QImage> shown;
    for (int i = 0; i < 6; ++i)
        shown.push_back(filter.render(i % 2 ? black : white));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(greyAt(shown[std::size_t(i)], 10, 3), i % 2 ? 0 : 255) << i;
    // Once let go, a picture's memory serves again without allocating.
    std::set<const uchar*> recent;
    for (std::size_t i = 3; i < 6; ++i)
        recent.insert(shown[i].constBits());
    shown.clear();
    EXPECT_TRUE(recent.count(filter.render(black).constBits()));
}

TEST(MonochromeFilter, FramesItCannotReadGiveNoPicture) {
    MonochromeFilter filter;
    EXPECT_TRUE(filter.render(QVideoFrame()).isNull());
    QVideoFrame deep(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_P010));
    EXPECT_TRUE(filter.render(deep).isNull());
    MonochromeFilter::FrameView empty;
    EXPECT_TRUE(filter.render(empty).isNull());
}
