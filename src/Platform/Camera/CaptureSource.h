#pragma once

#include "CameraAuthorizationStatus.h"
#include "CaptureProblem.h"
#include "TorchMode.h"

#include <QString>
#include <QVideoFrame>

#include <functional>

namespace lumivex {

// Where the camera tab's picture comes from: a real camera, a video file or a generated
// test pattern. Every operation is called on the main thread; frames are handed to the
// frame handler on the main thread too. A frame that arrives while the previous one is still
// waiting for the main thread replaces it (late frames are discarded, never queued up).
class CaptureSource {
  public:
    using FrameHandler = std::function<void(const QVideoFrame&)>;
    using ProblemHandler = std::function<void(CaptureProblem)>;

    virtual ~CaptureSource() = default;

    void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }
    // Told, on the main thread, when the source finds it has no picture to give (from inside
    // start() or later, as a file turns out not to play).
    void setProblemHandler(ProblemHandler handler) { problemHandler_ = std::move(handler); }
    CaptureProblem problem() const { return problem_; }

    // Finds the camera, sets up the session and starts it. Returns at once; whatever may
    // block (opening the device, starting the pipeline) happens off the main thread. With no
    // camera the session runs without frames. Failures are written to the console, and
    // reported to the problem handler where the user should be told.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // The torch of the camera in use.
    virtual bool hasTorch() const = 0;
    // False when the device cannot be configured now (busy, gone, not yet opened).
    virtual bool lockForConfiguration() = 0;
    virtual void unlockForConfiguration() = 0;
    virtual TorchMode torchMode() const = 0;
    virtual void setTorchMode(TorchMode mode) = 0;

    virtual CameraAuthorizationStatus authorizationStatus() const = 0;

  protected:
    void deliver(const QVideoFrame& frame) {
        if (frameHandler_) frameHandler_(frame);
    }
    void reportProblem(CaptureProblem problem) {
        problem_ = problem;
        if (problemHandler_) problemHandler_(problem);
    }

  private:
    FrameHandler frameHandler_;
    ProblemHandler problemHandler_;
    CaptureProblem problem_ = CaptureProblem::none;
};

// A source without a torch whose frames need no permission: files, generated frames.
class TorchlessCaptureSource : public CaptureSource {
  public:
    bool hasTorch() const override { return false; }
    bool lockForConfiguration() override { return false; }
    void unlockForConfiguration() override {}
    TorchMode torchMode() const override { return TorchMode::off; }
    void setTorchMode(TorchMode) override {}
    CameraAuthorizationStatus authorizationStatus() const override { return CameraAuthorizationStatus::authorized; }
};

} // namespace lumivex
