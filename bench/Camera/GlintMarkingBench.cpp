// What marking glints costs on top of the monochrome filter, per 1280x720 picture, on one
// thread: the detector alone on already filtered pictures of several kinds of scene, on the
// widest routines this processor has and on the portable ones, and the filter with and
// without the detector on the live test pattern.
//
//   build/bench/Camera/camera_glint_bench [iterations]
//   taskset -c 0 build/bench/Camera/camera_glint_bench   (pinned to one core)
//
// Every run cycles through 32 distinct pictures (about 30 MB), so nothing is served from a
// warm cache that a camera's new frame would not be. Not measured: painting the rings (a
// few ellipses on the main thread) and the frame's way to the screen (camera_path_bench).

#include "BenchTiming.h"

#include "Platform/Camera/GlintDetector.h"
#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Camera/TestPatternSource.h"

#include <QCoreApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace lumivex;
using lumivex::bench::measure;

namespace {

constexpr int distinct = 32;
const QSize hd(1280, 720);

volatile std::size_t sink = 0;

std::vector<QImage> scene(const char* kind, MonochromeFilter& filter) {
    std::vector<QImage> pictures;
    std::mt19937 random(11);
    for (int i = 0; i < distinct; ++i) {
        QImage image(hd, QImage::Format_Grayscale8);
        const std::string k = kind;
        if (k == "pattern") {
            // Successive frames of the live pattern: the dot lit in about half of them.
            image = filter.render(TestPatternSource::makeFrame(QVideoFrameFormat::Format_YUYV, hd, i / 30.0)).copy();
        } else if (k == "grain") {
            for (int y = 0; y < hd.height(); ++y)
                for (int x = 0; x < hd.width(); ++x)
                    image.scanLine(y)[x] = std::uint8_t(random() % 160);
        } else if (k == "stars") {
            // More spots than are kept: the busiest picture the detector meets.
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            for (int s = 0; s < 200; ++s)
                painter.drawEllipse(QPointF(20 + random() % 1240, 20 + random() % 680), 3, 3);
        } else {
            image.fill(QColor(230, 230, 230)); // a lit white wall: every cell bright
        }
        pictures.push_back(image);
    }
    return pictures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(32, std::atoi(argv[1])) : 640;
    char a[64], b[64];

    std::printf("glint marking, %dx%d, one thread, %d runs over %d distinct pictures\n", hd.width(), hd.height(),
                iterations, distinct);
    std::printf("processor has AVX2: %s\n", lumivex::CpuFeatures::avx2() ? "yes" : "no");
    std::printf("(median / best / CPU per picture, ms)\n\n");
    std::printf("%-34s %-26s %-26s\n", "detector alone, scene", "best path", "portable path");
    MonochromeFilter filter;
    const struct {
        const char* kind;
        const char* name;
    } scenes[] = {{"pattern", "test pattern with blinking dot"},
                  {"grain", "dim grain (no spot)"},
                  {"stars", "200 bright dots (worst case)"},
                  {"wall", "lit white wall"}};
    for (const auto& s : scenes) {
        const std::vector<QImage> pictures = scene(s.kind, filter);
        GlintDetector best(GlintDetector::Path::best), portable(GlintDetector::Path::portable);
        const auto tb = measure(iterations, [&](int i) { sink = sink + best.process(pictures[i % distinct]).size(); });
        const auto tp =
            measure(iterations, [&](int i) { sink = sink + portable.process(pictures[i % distinct]).size(); });
        std::printf("%-34s %-26s %-26s\n", s.name, bench::format(tb, a), bench::format(tp, b));
    }

    // The camera tab's per-frame work, with and without marking.
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < distinct; ++i)
        frames.push_back(TestPatternSource::makeFrame(QVideoFrameFormat::Format_YUYV, hd, i / 30.0));
    std::printf("\n%-34s %-26s %-26s\n", "live pattern, YUYV frames", "best path", "portable path");
    for (const bool marking : {false, true}) {
        bench::Timing t[2];
        for (const auto path : {GlintDetector::Path::best, GlintDetector::Path::portable}) {
            MonochromeFilter f(path);
            GlintDetector detector(path);
            t[path == GlintDetector::Path::portable] = measure(iterations, [&](int i) {
                const QImage picture = f.render(frames[std::size_t(i % distinct)]);
                sink = sink + (marking ? detector.process(picture).size() : std::size_t(picture.constBits()[0]));
            });
        }
        std::printf("%-34s %-26s %-26s\n", marking ? "filter + glint marking" : "filter alone", bench::format(t[0], a),
                    bench::format(t[1], b));
    }
    return 0;
}
