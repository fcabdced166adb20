#pragma once

#include "CaptureSource.h"

#include "Platform/Core/Cancellable.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVideoFrameFormat>

#include <cstdint>
#include <optional>

namespace lumivex {

// A camera stand-in that shows colour bars over a grey ramp at a steady frame rate on the
// scheduler's clock, in the pixel layout a webcam would use. A grey block slides across the
// bars so that a live picture is told from a frozen one, and a small dot in the black bar
// blinks like the infrared diode of a hidden camera (half a second on, half off). Its torch, its configuration
// lock and its permission are whatever the options say, so every path of the camera tab can
// run on a machine without a camera.
class TestPatternSource final : public CaptureSource {
  public:
    struct Options {
        QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::Format_YUYV;
        QSize size{1280, 720};
        double framesPerSecond = 30;
        bool torch = false;
        bool torchLockFails = false;
        CameraAuthorizationStatus authorization = CameraAuthorizationStatus::authorized;
    };

    explicit TestPatternSource(Options options);
    ~TestPatternSource() override;

    // "pattern" followed by any of ":torch", ":locked" (the torch cannot be configured),
    // ":denied", ":yuyv", ":nv12", ":rgb32", ":fps=N", ":WxH". Nothing for other texts.
    static std::optional<Options> parse(const QString& spec);

    void start() override;
    void stop() override;
    bool isRunning() const override { return running_; }

    bool hasTorch() const override { return options_.torch; }
    bool lockForConfiguration() override;
    void unlockForConfiguration() override { locked_ = false; }
    TorchMode torchMode() const override { return torchMode_; }
    void setTorchMode(TorchMode mode) override;

    CameraAuthorizationStatus authorizationStatus() const override { return options_.authorization; }

    // Torch mode as if changed outside the app (the camera's own automatic mode).
    void forceTorchMode(TorchMode mode) { torchMode_ = mode; }
    std::uint64_t framesDelivered() const { return delivered_; }

    // The colour a perfect camera would see at (x, y) of the still pattern (bars and ramp).
    static QColor colorAt(int x, int y, QSize size);
    // One frame of the still pattern in the given layout (YUV ones in video range, BT.601).
    static QVideoFrame makeFrame(QVideoFrameFormat::PixelFormat format, QSize size);
    // The frame shown `seconds` after the start: the still pattern with the sliding block and
    // the blinking dot.
    static QVideoFrame makeFrame(QVideoFrameFormat::PixelFormat format, QSize size, double seconds);

    // Where the live elements are.
    static QRect slidingBlock(QSize size, double seconds);
    static QPoint blinkingDotCentre(QSize size);
    static int blinkingDotRadius(QSize size);
    static bool blinkingDotLit(double seconds);

  private:
    // Copies the still frame and draws the live elements of that moment on the copy.
    static QVideoFrame liveFrame(const QVideoFrame& still, double seconds);

    Options options_;
    QVideoFrame still_;
    TimerHandle timer_;
    bool running_ = false;
    bool locked_ = false;
    TorchMode torchMode_ = TorchMode::off;
    std::uint64_t delivered_ = 0;
};

} // namespace lumivex
