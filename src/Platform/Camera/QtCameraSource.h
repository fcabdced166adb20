#pragma once

#include "CameraSessionWorker.h"
#include "CaptureSource.h"

#include <QCameraDevice>
#include <QThread>

#include <memory>

namespace lumivex {

class FrameMailbox;

// The machine's camera through Qt Multimedia: the back-facing one where the machine knows
// sides, otherwise the default one (a laptop's only webcam), asked for 1280x720. The session
// lives on a thread of its own; frames reach the main thread through a mailbox that keeps
// only the newest.
class QtCameraSource final : public CaptureSource {
  public:
    QtCameraSource();
    ~QtCameraSource() override;

    void start() override;
    void stop() override;
    bool isRunning() const override { return running_; }

    bool hasTorch() const override;
    bool lockForConfiguration() override;
    void unlockForConfiguration() override { locked_ = false; }
    TorchMode torchMode() const override;
    void setTorchMode(TorchMode mode) override;

    CameraAuthorizationStatus authorizationStatus() const override;

    // The camera the session uses (null when the machine has none).
    const QCameraDevice& device() const { return device_; }
    static QCameraDevice findBackCamera();

  private:
    QCameraDevice device_;
    std::shared_ptr<CameraSessionWorker::State> state_;
    std::shared_ptr<FrameMailbox> mailbox_;
    QThread thread_;
    CameraSessionWorker* worker_ = nullptr; // lives on thread_, deleted by stop() or when it finishes
    bool running_ = false;
    bool locked_ = false;
};

} // namespace lumivex
