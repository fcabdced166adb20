// The monochrome filter on 1280x720 frames, one thread, per camera pixel layout, next to the
// peers doing the same job: a grey picture through the same 256-entry tone curve.
//
//   build/bench/Camera/camera_filter_bench [iterations]
//   taskset -c 0 build/bench/Camera/camera_filter_bench   (pinned to one core)
//
// Columns:
//   lumivex            the filter on a raw view of the frame, the widest routines this
//                      processor has (AVX2, and AVX-512 VBMI for the table)
//   AVX2 only          the same without AVX-512 (no VBMI table look-up), as on most desktops
//   portable           the same on the plain routines every x86-64 processor runs (SSE2)
//   lumivex frame      the widest routines, from the QVideoFrame (mapping included)
//   OpenCV             cv::cvtColor to grey, then cv::LUT
//   libyuv grey        libyuv's own grey conversion alone: YUY2ToY, I400Copy (NV12: the Y
//                      plane is the grey picture), ARGBToJ400; no table step
//   libyuv +table      libyuv's calls for the whole job. libyuv has no table look-up on a
//                      single plane; its only table call works on ARGB pixels, so the grey
//                      picture goes J400ToARGB, ARGBColorTable, ARGBToJ400.
//
// Two runs: one frame over and over (it stays in the cache), and 32 distinct frames of the
// live test pattern in turn (30 to 120 MB, so every frame comes from memory, as a camera's
// does). Every column's picture is compared with the filter's on all 32 frames. Not measured:
// the camera's delivery and the picture's way to the screen (camera_path_bench).

#include "BenchTiming.h"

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

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace lumivex;
using lumivex::bench::measure;
using lumivex::bench::Timing;

namespace {

constexpr int distinct = 32;
const QSize hd(1280, 720);
const int w = hd.width(), h = hd.height();

volatile int sink = 0;

// One frame, mapped for reading for the whole run, with what the peers need of it.
struct Frame {
    QVideoFrame frame;
    MonochromeFilter::FrameView view;
    std::vector<std::uint8_t> packedNv12; // Y plane then chroma, contiguous, for OpenCV
};

// A peer's way to turn frame i into a grey, curved picture of w x h bytes.
using Peer = std::function<void(const Frame&, std::uint8_t* out)>;

struct Column {
    std::string name;
    Peer run; // empty: not available in this build
};

struct Difference {
    int maxLevels = 0;
    long pixels = 0;
};

Difference compare(const QImage& ours, const std::uint8_t* theirs) {
    Difference d;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = ours.constScanLine(y);
        const std::uint8_t* b = theirs + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int diff = std::abs(int(a[x]) - int(b[x]));
            if (diff) {
                ++d.pixels;
                d.maxLevels = std::max(d.maxLevels, diff);
            }
        }
    }
    return d;
}

std::vector<Column> peers(QVideoFrameFormat::PixelFormat format) {
    const bool rgb = format == QVideoFrameFormat::Format_BGRX8888;
    const auto& table = rgb ? MonochromeFilter::toneCurve() : MonochromeFilter::videoRangeToneCurve();
    std::vector<Column> columns;
    Column opencv{"OpenCV", {}};
#ifdef LUMIVEX_BENCH_OPENCV
    opencv.run = [format, &table](const Frame& f, std::uint8_t* out) {
        thread_local cv::Mat grey;
        const cv::Mat lut(1, 256, CV_8UC1, const_cast<std::uint8_t*>(table.data()));
        cv::Mat dst(h, w, CV_8UC1, out);
        auto* p0 = const_cast<std::uint8_t*>(f.view.data);
        const auto stride = std::size_t(f.view.stride);
        if (format == QVideoFrameFormat::Format_YUYV)
            cv::cvtColor(cv::Mat(h, w, CV_8UC2, p0, stride), grey, cv::COLOR_YUV2GRAY_YUY2);
        else if (format == QVideoFrameFormat::Format_NV12)
            cv::cvtColor(cv::Mat(h * 3 / 2, w, CV_8UC1, const_cast<std::uint8_t*>(f.packedNv12.data())), grey,
                         cv::COLOR_YUV2GRAY_NV12);
        else
            cv::cvtColor(cv::Mat(h, w, CV_8UC4, p0, stride), grey, cv::COLOR_BGRA2GRAY);
        cv::LUT(grey, lut, dst);
    };
#endif
    columns.push_back(opencv);

    Column yuvGrey{"libyuv grey", {}}, yuvTable{"libyuv +table", {}};
#ifdef LUMIVEX_BENCH_LIBYUV
    auto grey = [format](const Frame& f, std::uint8_t* out) {
        const int stride = int(f.view.stride);
        if (format == QVideoFrameFormat::Format_YUYV)
            libyuv::YUY2ToY(f.view.data, stride, out, w, w, h);
        else if (format == QVideoFrameFormat::Format_NV12)
            libyuv::I400Copy(f.view.data, stride, out, w, w, h);
        else
            libyuv::ARGBToJ400(f.view.data, stride, out, w, w, h); // BGRX in memory is libyuv's ARGB
    };
    yuvGrey.run = grey;
    // ARGBColorTable's table holds a B, G, R and A byte per value: the curve in all four.
    auto argbTable = std::make_shared<std::vector<std::uint8_t>>(1024);
    for (int v = 0; v < 256; ++v)
        for (int c = 0; c < 4; ++c)
            (*argbTable)[std::size_t(4 * v + c)] = table[std::size_t(v)];
    yuvTable.run = [grey, argbTable](const Frame& f, std::uint8_t* out) {
        thread_local std::vector<std::uint8_t> argb(std::size_t(w) * h * 4);
        grey(f, out);
        libyuv::J400ToARGB(out, w, argb.data(), 4 * w, w, h);
        libyuv::ARGBColorTable(argb.data(), 4 * w, argbTable->data(), 0, 0, w, h);
        libyuv::ARGBToJ400(argb.data(), 4 * w, out, w, w, h); // exact on grey: the weights sum to 1
    };
#endif
    columns.push_back(yuvGrey);
    columns.push_back(yuvTable);
    return columns;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(32, std::atoi(argv[1])) : 320;

    const struct {
        const char* name;
        QVideoFrameFormat::PixelFormat format;
    } layouts[] = {{"YUYV", QVideoFrameFormat::Format_YUYV},
                   {"NV12", QVideoFrameFormat::Format_NV12},
                   {"RGB32", QVideoFrameFormat::Format_BGRX8888}};

    std::printf("monochrome filter, %dx%d, one thread, %d runs (median / best / CPU per frame, ms)\n", w, h,
                iterations);
    std::printf("this processor: AVX2 %s, AVX-512 VBMI %s\n", lumivex::CpuFeatures::avx2() ? "yes" : "no",
                lumivex::CpuFeatures::avx512Vbmi() ? "yes" : "no");

    std::vector<std::string> sameImage;
    for (const bool distinctFrames : {false, true}) {
        std::printf("\n%s\n", distinctFrames ? "32 distinct frames in turn (from memory)"
                                             : "one frame over and over (from the cache)");
        std::printf("%-6s %-22s %-22s %-22s %-22s %-22s %-22s %-22s\n", "layout", "lumivex", "AVX2 only", "portable",
                    "lumivex frame", "OpenCV", "libyuv grey", "libyuv +table");
        for (const auto& layout : layouts) {
            std::vector<Frame> frames(distinct);
            for (int i = 0; i < distinct; ++i) {
                Frame& f = frames[std::size_t(i)];
                f.frame = TestPatternSource::makeFrame(layout.format, hd, i / 30.0);
                f.frame.map(QVideoFrame::ReadOnly);
                f.view = *MonochromeFilter::describe(f.frame.surfaceFormat(), f.frame.bits(0), f.frame.bytesPerLine(0));
                if (layout.format == QVideoFrameFormat::Format_NV12) {
                    f.packedNv12.resize(std::size_t(w) * h * 3 / 2);
                    for (int y = 0; y < h; ++y)
                        std::copy_n(f.frame.bits(0) + y * f.frame.bytesPerLine(0), w,
                                    f.packedNv12.data() + std::size_t(y) * w);
                    for (int y = 0; y < h / 2; ++y)
                        std::copy_n(f.frame.bits(1) + y * f.frame.bytesPerLine(1), w,
                                    f.packedNv12.data() + std::size_t(h + y) * w);
                }
            }
            const auto pick = [&](int i) -> const Frame& {
                return frames[std::size_t(distinctFrames ? i % distinct : 0)];
            };

            MonochromeFilter best(MonochromeFilter::Path::best), avx2(MonochromeFilter::Path::avx2),
                portable(MonochromeFilter::Path::portable);
            char cells[7][64];
            for (auto& c : cells)
                std::snprintf(c, sizeof c, "n/a");
            // Our three paths on the raw view, then the widest from the QVideoFrame.
            MonochromeFilter* ours[] = {&best, &avx2, &portable};
            for (int k = 0; k < 3; ++k)
                bench::format(
                    measure(iterations, [&](int i) { sink = sink + ours[k]->render(pick(i).view).constBits()[0]; }),
                    cells[k]);
            bench::format(measure(iterations, [&](int i) { sink = sink + best.render(pick(i).frame).constBits()[0]; }),
                          cells[3]);
            const auto columns = peers(layout.format);
            std::vector<std::uint8_t> out(std::size_t(w) * h);
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (!columns[c].run) continue;
                bench::format(measure(iterations,
                                      [&](int i) {
                                          columns[c].run(pick(i), out.data());
                                          sink = sink + out[0];
                                      }),
                              cells[4 + c]);
            }
            std::printf("%-6s %-22s %-22s %-22s %-22s %-22s %-22s %-22s\n", layout.name, cells[0], cells[1], cells[2],
                        cells[3], cells[4], cells[5], cells[6]);

            if (!distinctFrames) {
                // The same picture, frame by frame, from every column that does the whole job.
                Difference portableDiff, peerDiff[3];
                for (const Frame& f : frames) {
                    const QImage ours = best.render(f.view).copy();
                    for (MonochromeFilter* other : {&avx2, &portable}) {
                        const Difference p = compare(ours, other->render(f.view).constBits());
                        portableDiff.maxLevels = std::max(portableDiff.maxLevels, p.maxLevels);
                        portableDiff.pixels += p.pixels;
                    }
                    for (std::size_t c = 0; c < columns.size(); ++c) {
                        if (!columns[c].run || columns[c].name == "libyuv grey") continue;
                        columns[c].run(f, out.data());
                        const Difference d = compare(ours, out.data());
                        peerDiff[c].maxLevels = std::max(peerDiff[c].maxLevels, d.maxLevels);
                        peerDiff[c].pixels += d.pixels;
                    }
                }
                const auto say = [](const Difference& d) {
                    char text[96];
                    if (!d.pixels)
                        std::snprintf(text, sizeof text, "identical");
                    else
                        std::snprintf(text, sizeof text, "off by up to %d levels in %.2f %% of pixels", d.maxLevels,
                                      100.0 * double(d.pixels) / (double(w) * h * distinct));
                    return std::string(text);
                };
                std::string line = std::string(layout.name) + ": AVX2 only and portable " + say(portableDiff);
                for (std::size_t c = 0; c < columns.size(); ++c)
                    if (columns[c].run && columns[c].name != "libyuv grey")
                        line += "; " + columns[c].name + " " + say(peerDiff[c]);
                sameImage.push_back(line);
            }
            for (Frame& f : frames)
                f.frame.unmap();
        }
    }
    std::printf("\nsame picture as lumivex, over the 32 frames:\n");
    for (const auto& line : sameImage)
        std::printf("  %s\n", line.c_str());
    return sink == 12345 ? 1 : 0;
}
