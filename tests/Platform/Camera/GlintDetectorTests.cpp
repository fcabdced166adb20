#include "Platform/Camera/GlintDetector.h"
#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Support/TestSupport.h"

#include <QPainter>

#include <algorithm>
#include <random>

using namespace lumivex;

namespace {

using GlintTest = lumivex::testing::VirtualClockTest;

const QSize hd(1280, 720);

QImage picture(QSize size, int grey) {
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(grey, grey, grey));
    return image;
}

QImage withDisc(QImage image, QPointF centre, double radius, int grey) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(grey, grey, grey));
    painter.drawEllipse(centre, radius, radius);
    return image;
}

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// The live test pattern through the filter and the detector, as the camera tab runs them: the
// blinking dot is marked from its third lit frame on, also while it is dark, and nothing else
// (bars, ramp, sliding block) ever is.
TEST_F(GlintTest, MarksTheBlinkingDotOfTheTestPatternAndNothingElse) {
    struct Case {
        const char* name;
        QVideoFrameFormat::PixelFormat format;
        GlintDetector::Path path;
    };
    const Case cases[] = {{"YUYV", QVideoFrameFormat::Format_YUYV, GlintDetector::Path::best},
                          {"NV12", QVideoFrameFormat::Format_NV12, GlintDetector::Path::best},
                          {"RGB32", QVideoFrameFormat::Format_BGRX8888, GlintDetector::Path::best},
                          {"YUYV, portable", QVideoFrameFormat::Format_YUYV, GlintDetector::Path::portable}};
    const QPointF dot = QPointF(TestPatternSource::blinkingDotCentre(hd)) + QPointF(0.5, 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternSource::Options options;
        options.pixelFormat = c.format;
        TestPatternSource source(options);
        MonochromeFilter filter(c.path);
        GlintDetector detector(c.path);
        int frame = 0, markedFrames = 0, litFrames = 0;
        source.setFrameHandler([&](const QVideoFrame& f) {
            ++frame;
            const bool lit = TestPatternSource::blinkingDotLit(frame / options.framesPerSecond);
            litFrames += lit;
            const auto& glints = detector.process(filter.render(f));
            EXPECT_EQ(detector.spotsInLastPicture().size(), lit ? 1u : 0u) << "frame " << frame;
            if (litFrames < GlintDetector::framesToMark) {
                EXPECT_TRUE(glints.empty()) << "frame " << frame;
                return;
            }
            ASSERT_EQ(glints.size(), 1u) << "frame " << frame;
            EXPECT_LT(distance(glints[0].centre, dot), 1.5) << "frame " << frame;
            EXPECT_GE(glints[0].radius, TestPatternSource::blinkingDotRadius(hd) + 4);
            ++markedFrames;
        });
        source.start();
        advance(4.0); // the block crosses the whole picture once
        source.stop();
        EXPECT_EQ(frame, 120);
        EXPECT_GE(markedFrames, 110);
    }
}

TEST_F(GlintTest, NothingIsMarkedOnPicturesWithoutASmallBrightSpot) {
    std::mt19937 random(3);
    QImage noise = picture(hd, 0);
    for (int y = 0; y < hd.height(); ++y)
        for (int x = 0; x < hd.width(); ++x)
            noise.scanLine(y)[x] = std::uint8_t(random() % 160); // a dim, grainy room
    QImage line = picture(hd, 20);
    QPainter(&line).fillRect(QRect(0, 300, 1280, 3), Qt::white); // a lit edge, long and thin
    MonochromeFilter filter;
    struct Case {
        const char* name;
        QImage image;
    };
    const Case cases[] = {
        {"test pattern without the dot",
         filter.render(TestPatternSource::makeFrame(QVideoFrameFormat::Format_YUYV, hd))},
        {"black", picture(hd, 0)},
        {"white", picture(hd, 255)},
        {"grey wall", picture(hd, 200)},
        {"lamp", withDisc(picture(hd, 10), QPointF(640, 360), 60, 255)},
        {"lit edge", line},
        {"dim grain", noise},
        {"dot too faint for its bright surroundings", withDisc(picture(hd, 190), QPointF(640, 360), 4, 230)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlintDetector detector;
        for (int i = 0; i < 10; ++i) {
            detector.process(c.image);
            EXPECT_TRUE(detector.spotsInLastPicture().empty());
            EXPECT_TRUE(detector.glints().empty());
        }
    }
}

// A spot must come back to be marked; a mark outlives its spot by the window, then goes; a
// spot that moves a little from picture to picture keeps its one mark.
TEST_F(GlintTest, MarksFollowSpotsOverThePictures) {
    const QImage dark = picture(hd, 15);
    const QImage flash = withDisc(dark, QPointF(300, 200), 3, 255);
    GlintDetector detector;
    for (int i = 0; i < 20; ++i)
        detector.process(i == 5 ? flash : dark);
    EXPECT_TRUE(detector.glints().empty()) << "a spot seen once is noise";

    for (int i = 0; i < GlintDetector::framesToMark; ++i)
        detector.process(flash);
    ASSERT_EQ(detector.glints().size(), 1u);
    EXPECT_LT(distance(detector.glints()[0].centre, QPointF(300, 200)), 1.0);
    for (int i = 1; i < GlintDetector::window - GlintDetector::framesToMark + 1; ++i)
        detector.process(dark);
    EXPECT_EQ(detector.glints().size(), 1u) << "still within the window";
    detector.process(dark);
    EXPECT_TRUE(detector.glints().empty()) << "gone once the window has passed";

    // Two spots, one drifting 6 pixels a picture, the other still.
    for (int i = 0; i < 30; ++i)
        detector.process(withDisc(withDisc(dark, QPointF(400 + 6 * i, 500), 4, 250), QPointF(1000, 100), 2, 240));
    auto glints = detector.glints();
    ASSERT_EQ(glints.size(), 2u);
    std::sort(glints.begin(), glints.end(), [](const auto& a, const auto& b) { return a.centre.x() < b.centre.x(); });
    EXPECT_LT(distance(glints[0].centre, QPointF(400 + 6 * 29, 500)), 1.0);
    EXPECT_LT(distance(glints[1].centre, QPointF(1000, 100)), 1.0);

    // Another size starts afresh; pictures too small for a ring, or not grey, give nothing.
    EXPECT_TRUE(detector.process(withDisc(picture(QSize(640, 360), 15), QPointF(100, 100), 3, 255)).empty());
    EXPECT_TRUE(detector.process(picture(QSize(20, 20), 0)).empty());
    EXPECT_TRUE(detector.process(QImage()).empty());
    EXPECT_TRUE(detector.process(QImage(hd, QImage::Format_RGB32)).empty());
}
