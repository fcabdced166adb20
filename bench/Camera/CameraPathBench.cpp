// The whole path of a camera frame on the camera tab: frame arrives, monochrome filter, the
// image view's picture set and painted, at 30 frames per second from the test pattern, in an
// offscreen phone-sized window on the real event loop. Reports frames delivered, shown and
// dropped, and how busy the main thread was.
//
//   build/bench/Camera/camera_path_bench [seconds] [yuyv|nv12|rgb32]
//
// Two sources are measured: the test pattern on the scheduler's timer (frames made on the
// main thread), and the same frames from a capture thread through the frame mailbox, as a
// real camera delivers them.

#include "Flows/Camera/CameraViewController.h"
#include "Flows/Camera/CameraViewModel.h"
#include "Platform/Camera/FrameMailbox.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "UI/Alert/AlertManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <time.h>

using namespace lumivex;

namespace {

// Frames from a thread of its own at a steady rate, like a camera driver.
class ThreadedPatternSource final : public TorchlessCaptureSource {
  public:
    ThreadedPatternSource(QVideoFrameFormat::PixelFormat format, double fps)
        : frame_(TestPatternSource::makeFrame(format, QSize(1280, 720))), fps_(fps) {}
    ~ThreadedPatternSource() override { stop(); }

    void start() override {
        mailbox_ = FrameMailbox::create([this](const QVideoFrame& f) { deliver(f); });
        running_ = true;
        thread_ = std::thread([this] {
            const auto period = std::chrono::duration<double>(1.0 / fps_);
            auto next = std::chrono::steady_clock::now();
            while (running_) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
                std::this_thread::sleep_until(next);
                mailbox_->put(frame_);
            }
        });
    }
    void stop() override {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    bool isRunning() const override { return running_; }

    std::uint64_t delivered() const { return mailbox_ ? mailbox_->received() : 0; }
    std::uint64_t droppedInMailbox() const { return mailbox_ ? mailbox_->dropped() : 0; }

  private:
    QVideoFrame frame_;
    double fps_;
    std::shared_ptr<FrameMailbox> mailbox_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

// CPU time the calling (main) thread has used: what the event loop spent working rather
// than waiting for events.
double mainThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void spin(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

struct Result {
    std::uint64_t delivered, shown, dropped;
    double busyPercent, seconds;
};

template <typename MakeSource, typename Delivered, typename Dropped>
Result run(double seconds, MakeSource make, Delivered delivered, Dropped droppedBefore) {
    auto source = make();
    auto* raw = source.get();
    auto* screen =
        new CameraViewController(std::make_shared<CameraViewModel>(std::make_shared<PassthroughSubject<bool>>()),
                                 std::move(source), *Scheduler::current(), AlertManager::shared());
    ui::Window window;
    window.setRootViewController(new ui::NavigationController(screen));
    window.makeKeyAndVisible();
    spin(1.0); // session set-up and first paints
    const std::uint64_t delivered0 = delivered(raw), shown0 = screen->framesShown(), dropped0 = droppedBefore(raw);
    const double cpu0 = mainThreadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(seconds);
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double busy = mainThreadCpuSeconds() - cpu0;
    const std::uint64_t d = delivered(raw) - delivered0;
    const std::uint64_t s = screen->framesShown() - shown0;
    const std::uint64_t early = droppedBefore(raw) - dropped0;
    // A frame may still be on its way at the end; more than one missing is a drop.
    const std::uint64_t lost = d > s + 1 ? d - s - 1 : 0;
    window.setRootViewController(nullptr);
    return {d, s, std::max(lost, early), 100.0 * busy / elapsed, elapsed};
}

void print(const char* name, const Result& r) {
    std::printf("%-28s %6.1f s  delivered %5llu  shown %5llu  dropped %3llu  main thread busy %5.1f %%\n", name,
                r.seconds, (unsigned long long)r.delivered, (unsigned long long)r.shown, (unsigned long long)r.dropped,
                r.busyPercent);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Scheduler::install(std::make_shared<QtScheduler>());
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_YUYV;
    const QString layout = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("yuyv");
    if (layout == QLatin1String("nv12"))
        format = QVideoFrameFormat::Format_NV12;
    else if (layout == QLatin1String("rgb32"))
        format = QVideoFrameFormat::Format_BGRX8888;

    std::printf("camera frame -> screen path, 1280x720 %s at 30 fps, offscreen 390x844 window\n",
                layout.toLatin1().constData());
    TestPatternSource::Options options;
    options.pixelFormat = format;
    print("test pattern (scheduler)",
          run(
              seconds, [&] { return std::make_unique<TestPatternSource>(options); },
              [](CaptureSource* s) { return static_cast<TestPatternSource*>(s)->framesDelivered(); },
              [](CaptureSource*) { return std::uint64_t(0); }));
    print("capture thread (mailbox)",
          run(
              seconds, [&] { return std::make_unique<ThreadedPatternSource>(format, 30.0); },
              [](CaptureSource* s) { return static_cast<ThreadedPatternSource*>(s)->delivered(); },
              [](CaptureSource* s) { return static_cast<ThreadedPatternSource*>(s)->droppedInMailbox(); }));
    return 0;
}
