// The monochrome filter on one 1280x720 frame, single thread, per camera pixel layout, next to
// the peers doing the same job: their grey conversion plus a 256-entry table look-up.
//
//   build/bench/Camera/camera_filter_bench [iterations]

#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Camera/TestPatternSource.h"

#include <QCoreApplication>

#ifdef LUMIVEX_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#ifdef LUMIVEX_BENCH_LIBYUV
#include <libyuv.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace lumivex;

namespace {

struct Timing {
    double median = 0, best = 0;
};

Timing measure(int iterations, const std::function<void()>& work) {
    for (int i = 0; i < 10; ++i)
        work(); // warm caches and lazy tables
    std::vector<double> ms;
    ms.reserve(std::size_t(iterations));
    for (int i = 0; i < iterations; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

void lookUpPlain(const std::uint8_t* src, std::uint8_t* dst, std::size_t n, const std::uint8_t* table) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = table[src[i]];
}

volatile int sink = 0;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    const QSize size(1280, 720);
    const int w = size.width(), h = size.height();
    const auto& table = MonochromeFilter::toneCurve();
    const auto& videoTable = MonochromeFilter::videoRangeToneCurve();

    struct Layout {
        const char* name;
        QVideoFrameFormat::PixelFormat format;
    };
    const Layout layouts[] = {{"YUYV", QVideoFrameFormat::Format_YUYV},
                              {"NV12", QVideoFrameFormat::Format_NV12},
                              {"RGB32", QVideoFrameFormat::Format_BGRX8888}};

    std::printf("monochrome filter, one %dx%d frame, single thread, %d runs (median / best, ms)\n", w, h, iterations);
    std::printf("%-6s %-22s %-22s %-22s %-22s\n", "layout", "lumivex (raw view)", "lumivex (QVideoFrame)",
                "OpenCV cvtColor+LUT", "libyuv grey+table");
    MonochromeFilter filter;
    for (const auto& layout : layouts) {
        const QVideoFrame frame = TestPatternSource::makeFrame(layout.format, size);
        QVideoFrame mapped = frame;
        mapped.map(QVideoFrame::ReadOnly);
        const std::uint8_t* p0 = mapped.bits(0);
        const qsizetype s0 = mapped.bytesPerLine(0);
        const auto view = MonochromeFilter::describe(mapped.surfaceFormat(), p0, s0);
        if (!view) {
            std::printf("%-6s cannot be read\n", layout.name);
            continue;
        }
        const Timing ours = measure(iterations, [&] {
            const QImage out = filter.render(*view);
            sink = sink + out.constBits()[0];
        });
        const Timing oursFrame = measure(iterations, [&] {
            const QImage out = filter.render(frame);
            sink = sink + out.constBits()[0];
        });

        char opencv[64] = "n/a", libyuv[64] = "n/a";
#ifdef LUMIVEX_BENCH_OPENCV
        {
            cv::setNumThreads(1);
            cv::Mat grey(h, w, CV_8UC1), out(h, w, CV_8UC1);
            const cv::Mat lut(1, 256, CV_8UC1,
                              const_cast<std::uint8_t*>(layout.format == QVideoFrameFormat::Format_BGRX8888
                                                            ? table.data()
                                                            : videoTable.data()));
            Timing t;
            if (layout.format == QVideoFrameFormat::Format_YUYV) {
                const cv::Mat src(h, w, CV_8UC2, const_cast<std::uint8_t*>(p0), std::size_t(s0));
                t = measure(iterations, [&] {
                    cv::cvtColor(src, grey, cv::COLOR_YUV2GRAY_YUY2);
                    cv::LUT(grey, lut, out);
                    sink = sink + out.data[0];
                });
            } else if (layout.format == QVideoFrameFormat::Format_NV12) {
                // The NV12 input is the Y plane followed by the interleaved chroma plane.
                std::vector<std::uint8_t> packed(std::size_t(w) * h * 3 / 2);
                for (int y = 0; y < h; ++y)
                    std::copy_n(p0 + y * s0, w, packed.data() + std::size_t(y) * w);
                for (int y = 0; y < h / 2; ++y)
                    std::copy_n(mapped.bits(1) + y * mapped.bytesPerLine(1), w, packed.data() + std::size_t(h + y) * w);
                const cv::Mat src(h * 3 / 2, w, CV_8UC1, packed.data());
                t = measure(iterations, [&] {
                    cv::cvtColor(src, grey, cv::COLOR_YUV2GRAY_NV12);
                    cv::LUT(grey, lut, out);
                    sink = sink + out.data[0];
                });
            } else {
                const cv::Mat src(h, w, CV_8UC4, const_cast<std::uint8_t*>(p0), std::size_t(s0));
                t = measure(iterations, [&] {
                    cv::cvtColor(src, grey, cv::COLOR_BGRA2GRAY);
                    cv::LUT(grey, lut, out);
                    sink = sink + out.data[0];
                });
            }
            std::snprintf(opencv, sizeof opencv, "%.3f / %.3f", t.median, t.best);
        }
#endif
#ifdef LUMIVEX_BENCH_LIBYUV
        {
            std::vector<std::uint8_t> grey(std::size_t(w) * h), out(std::size_t(w) * h);
            Timing t;
            if (layout.format == QVideoFrameFormat::Format_YUYV) {
                t = measure(iterations, [&] {
                    libyuv::YUY2ToY(p0, int(s0), grey.data(), w, w, h);
                    lookUpPlain(grey.data(), out.data(), grey.size(), videoTable.data());
                    sink = sink + out[0];
                });
            } else if (layout.format == QVideoFrameFormat::Format_NV12) {
                // The Y plane already is the grey picture: only the table look-up is left.
                t = measure(iterations, [&] {
                    for (int y = 0; y < h; ++y)
                        lookUpPlain(p0 + y * s0, out.data() + std::size_t(y) * w, std::size_t(w), videoTable.data());
                    sink = sink + out[0];
                });
            } else {
                t = measure(iterations, [&] {
                    libyuv::ARGBToJ400(p0, int(s0), grey.data(), w, w, h);
                    lookUpPlain(grey.data(), out.data(), grey.size(), table.data());
                    sink = sink + out[0];
                });
            }
            std::snprintf(libyuv, sizeof libyuv, "%.3f / %.3f", t.median, t.best);
        }
#endif
        char a[64], b[64];
        std::snprintf(a, sizeof a, "%.3f / %.3f", ours.median, ours.best);
        std::snprintf(b, sizeof b, "%.3f / %.3f", oursFrame.median, oursFrame.best);
        std::printf("%-6s %-22s %-22s %-22s %-22s\n", layout.name, a, b, opencv, libyuv);
        mapped.unmap();
    }
    return 0;
}
