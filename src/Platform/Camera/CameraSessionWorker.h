#pragma once

#include "TorchMode.h"

#include <QCameraDevice>
#include <QObject>

#include <atomic>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace lumivex {

class FrameMailbox;

// The capture session of a real camera, living on the camera's own thread: opening the
// device and starting the pipeline can block for a while and must not stall the main thread.
// The main thread only reads the shared state and queues requests to it.
class CameraSessionWorker : public QObject {
    Q_OBJECT
  public:
    struct State {
        std::atomic<bool> active{false};
        std::atomic<bool> torchSupported{false};
        std::atomic<int> torchMode{0}; // TorchMode
    };

    CameraSessionWorker(std::shared_ptr<State> state, std::shared_ptr<FrameMailbox> mailbox);
    ~CameraSessionWorker() override;

    // Each runs on the worker's thread.
    void setUp(const QCameraDevice& device);
    void applyTorchMode(TorchMode mode);
    void stopSession();

  private:
    void refreshTorch();

    std::shared_ptr<State> state_;
    std::shared_ptr<FrameMailbox> mailbox_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
};

} // namespace lumivex
