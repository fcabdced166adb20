#include "Platform/Camera/CaptureSourceFactory.h"
#include "Platform/Camera/FrameMailbox.h"
#include "Platform/Camera/QtCameraSource.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Camera/VideoDeviceAccess.h"
#include "Support/TestSupport.h"

#include <thread>

using namespace lumivex;

namespace {
using CaptureSourceTest = lumivex::testing::VirtualClockTest;

QVideoFrame tinyFrame(int width) {
    return QVideoFrame(QVideoFrameFormat(QSize(width, 2), QVideoFrameFormat::Format_BGRX8888));
}
} // namespace

TEST_F(CaptureSourceTest, TestPatternOptionsAreReadFromTheCameraOption) {
    EXPECT_FALSE(TestPatternSource::parse(QStringLiteral("/tmp/clip.mp4")));
    const auto plain = TestPatternSource::parse(QStringLiteral("pattern"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->torch);
    EXPECT_EQ(plain->pixelFormat, QVideoFrameFormat::Format_YUYV);
    EXPECT_EQ(plain->size, QSize(1280, 720));

    const auto all = TestPatternSource::parse(QStringLiteral("pattern:torch:locked:denied:nv12:fps=15:640x480"));
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->torch);
    EXPECT_TRUE(all->torchLockFails);
    EXPECT_EQ(all->authorization, CameraAuthorizationStatus::denied);
    EXPECT_EQ(all->pixelFormat, QVideoFrameFormat::Format_NV12);
    EXPECT_DOUBLE_EQ(all->framesPerSecond, 15);
    EXPECT_EQ(all->size, QSize(640, 480));

    auto source = CaptureSourceFactory::make(QStringLiteral("pattern:torch"));
    EXPECT_TRUE(source->hasTorch());
}

TEST_F(CaptureSourceTest, TestPatternDeliversFramesOnTheClockOnlyWhenAllowed) {
    for (const bool denied : {false, true}) {
        TestPatternSource::Options options;
        options.size = QSize(64, 32);
        if (denied) options.authorization = CameraAuthorizationStatus::denied;
        TestPatternSource source(options);
        int frames = 0;
        source.setFrameHandler([&](const QVideoFrame& frame) {
            EXPECT_TRUE(clock->isMainThread());
            EXPECT_EQ(frame.size(), QSize(64, 32));
            ++frames;
        });
        source.start();
        advance(1.0);
        EXPECT_EQ(frames, denied ? 0 : 30);
        source.stop();
        advance(1.0);
        EXPECT_EQ(frames, denied ? 0 : 30);
    }
}

// Frames from a capture thread reach the main thread; a backlog is never built: only the
// newest waiting frame is handed over.
TEST_F(CaptureSourceTest, MailboxHandsOnlyTheNewestFrameToTheMainThread) {
    std::vector<int> widths;
    bool onMain = true;
    auto mailbox = FrameMailbox::create([&](const QVideoFrame& frame) {
        onMain = onMain && clock->isMainThread();
        widths.push_back(frame.width());
    });
    std::thread capture([&] {
        for (int w = 1; w <= 3; ++w)
            mailbox->put(tinyFrame(w));
    });
    capture.join();
    EXPECT_TRUE(widths.empty());
    clock->runPending();
    EXPECT_EQ(widths, std::vector<int>{3});
    EXPECT_EQ(mailbox->received(), 3u);
    EXPECT_EQ(mailbox->dropped(), 2u);
    EXPECT_TRUE(onMain);

    mailbox->put(tinyFrame(4));
    mailbox->close();
    clock->runPending();
    EXPECT_EQ(widths, std::vector<int>{3});
}

TEST_F(CaptureSourceTest, DeviceNodesThatAreMissingAreNoPermissionProblem) {
    EXPECT_EQ(VideoDeviceAccess::statusOf(QStringLiteral("/dev/video-not-there")),
              CameraAuthorizationStatus::authorized);
    EXPECT_EQ(VideoDeviceAccess::statusOfAll({QStringLiteral("/dev/video-not-there")}),
              CameraAuthorizationStatus::authorized);
}

// Without any camera the tab has nothing to show, but nothing to complain about either.
TEST_F(CaptureSourceTest, MachineWithoutCameraRunsWithoutFramesAndCountsAsAllowed) {
    if (!VideoDeviceAccess::videoDeviceNodes().isEmpty() || !QtCameraSource::findBackCamera().isNull())
        GTEST_SKIP() << "this machine has a camera";
    QtCameraSource source;
    int frames = 0;
    source.setFrameHandler([&](const QVideoFrame&) { ++frames; });
    source.start();
    EXPECT_TRUE(source.isRunning());
    advance(1.0);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(source.hasTorch());
    EXPECT_FALSE(source.lockForConfiguration());
    EXPECT_EQ(source.authorizationStatus(), CameraAuthorizationStatus::authorized);
}

TEST_F(CaptureSourceTest, UnreadableVideoFileIsReportedAndGivesNoFrames) {
    auto source = CaptureSourceFactory::make(tempDir->filePath(QStringLiteral("missing.mp4")));
    int frames = 0;
    source->setFrameHandler([&](const QVideoFrame&) { ++frames; });
    source->start();
    advance(1.0);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(console->contains(QStringLiteral("Camera file cannot be read: ")));
    EXPECT_EQ(source->authorizationStatus(), CameraAuthorizationStatus::authorized);
}
