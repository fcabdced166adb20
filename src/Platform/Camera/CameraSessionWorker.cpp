#include "CameraSessionWorker.h"

#include "FrameMailbox.h"

#include "Platform/Core/Console.h"

#include <QCamera>
#include <QCameraFormat>
#include <QMediaCaptureSession>
#include <QVideoSink>

#include <cstdlib>

namespace lumivex {

namespace {

bool readableWithoutDecoding(QVideoFrameFormat::PixelFormat f) {
    return f != QVideoFrameFormat::Format_Jpeg && f != QVideoFrameFormat::Format_Invalid &&
           f != QVideoFrameFormat::Format_SamplerExternalOES && f != QVideoFrameFormat::Format_SamplerRect;
}

// The mode closest to 1280x720, preferring layouts the filter reads directly and full frame
// rate; a webcam's MJPEG mode is only taken when nothing else comes close.
QCameraFormat chooseFormat(const QCameraDevice& device) {
    QCameraFormat best;
    long bestScore = 0;
    for (const auto& format : device.videoFormats()) {
        const QSize r = format.resolution();
        long score = std::labs(long(r.width()) * r.height() - 1280L * 720L) / 64;
        if (r != QSize(1280, 720)) score += 1000;
        if (!readableWithoutDecoding(format.pixelFormat())) score += 5000;
        if (format.maxFrameRate() < 29.0f) score += 2000;
        if (best.isNull() || score < bestScore) {
            best = format;
            bestScore = score;
        }
    }
    return best;
}

int modeValue(QCamera::TorchMode m) {
    switch (m) {
    case QCamera::TorchOn:
        return int(TorchMode::on);
    case QCamera::TorchAuto:
        return int(TorchMode::automatic);
    default:
        return int(TorchMode::off);
    }
}

} // namespace

CameraSessionWorker::CameraSessionWorker(std::shared_ptr<State> state, std::shared_ptr<FrameMailbox> mailbox)
    : state_(std::move(state)), mailbox_(std::move(mailbox)) {}

CameraSessionWorker::~CameraSessionWorker() {
    if (camera_) camera_->stop();
}

void CameraSessionWorker::setUp(const QCameraDevice& device) {
    session_ = std::make_unique<QMediaCaptureSession>();
    sink_ = std::make_unique<QVideoSink>();
    camera_ = std::make_unique<QCamera>(device);
    if (const auto format = chooseFormat(device); !format.isNull()) camera_->setCameraFormat(format);

    std::weak_ptr<FrameMailbox> weak = mailbox_;
    connect(
        sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(),
        [weak](const QVideoFrame& frame) {
            if (auto box = weak.lock()) box->put(frame);
        },
        Qt::DirectConnection);
    connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& message) {
        state_->active = false;
        console::print(QStringLiteral("Camera error: ") + message);
    });
    connect(camera_.get(), &QCamera::activeChanged, this, [this](bool active) {
        state_->active = active;
        refreshTorch();
    });
    connect(camera_.get(), &QCamera::torchModeChanged, this, [this] { refreshTorch(); });

    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    camera_->start();
}

void CameraSessionWorker::refreshTorch() {
    if (!camera_) return;
    state_->torchSupported = camera_->isTorchModeSupported(QCamera::TorchOn);
    state_->torchMode = modeValue(camera_->torchMode());
}

void CameraSessionWorker::applyTorchMode(TorchMode mode) {
    if (!camera_) return;
    const QCamera::TorchMode qtMode = mode == TorchMode::on          ? QCamera::TorchOn
                                      : mode == TorchMode::automatic ? QCamera::TorchAuto
                                                                     : QCamera::TorchOff;
    camera_->setTorchMode(qtMode);
    refreshTorch();
}

void CameraSessionWorker::stopSession() {
    if (camera_) camera_->stop();
}

} // namespace lumivex
