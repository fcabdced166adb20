#include "QtCameraSource.h"

#include "FrameMailbox.h"
#include "VideoDeviceAccess.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>

namespace lumivex {

QtCameraSource::QtCameraSource() : state_(std::make_shared<CameraSessionWorker::State>()) {
    thread_.setObjectName(QStringLiteral("camera"));
}

QtCameraSource::~QtCameraSource() {
    if (mailbox_) mailbox_->close();
    if (thread_.isRunning()) {
        thread_.quit();
        thread_.wait();
    }
}

QCameraDevice QtCameraSource::findBackCamera() {
    QCameraDevice back;
    for (const auto& device : QMediaDevices::videoInputs())
        if (device.position() == QCameraDevice::BackFace) back = device; // the last one wins
    if (back.isNull()) back = QMediaDevices::defaultVideoInput();
    return back;
}

void QtCameraSource::start() {
    if (running_) return;
    running_ = true;
    device_ = findBackCamera();
    // Without a camera the session "runs" without frames; the screen says why.
    if (device_.isNull()) {
        reportProblem(CaptureProblem::noCamera);
        return;
    }

    mailbox_ = FrameMailbox::create([this](const QVideoFrame& frame) { deliver(frame); });
    worker_ = new CameraSessionWorker(state_, mailbox_);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, device = device_] { worker->setUp(device); }, Qt::QueuedConnection);
}

void QtCameraSource::stop() {
    // The whole session goes, with its camera and frame buffers: a later start() opens a new
    // one. Frames still on their way are dropped with the mailbox.
    if (mailbox_) mailbox_->close();
    mailbox_.reset();
    if (worker_)
        QMetaObject::invokeMethod(
            worker_,
            [worker = worker_] {
                worker->stopSession();
                delete worker;
            },
            Qt::QueuedConnection);
    worker_ = nullptr;
    running_ = false;
}

bool QtCameraSource::hasTorch() const {
    return !device_.isNull() && state_->torchSupported.load();
}

bool QtCameraSource::lockForConfiguration() {
    // The camera can only be configured while its session is open.
    if (device_.isNull() || !state_->active.load() || locked_) return false;
    locked_ = true;
    return true;
}

TorchMode QtCameraSource::torchMode() const {
    return TorchMode(state_->torchMode.load());
}

void QtCameraSource::setTorchMode(TorchMode mode) {
    if (!worker_ || !locked_) return;
    state_->torchMode = int(mode); // read back at once, as the device would
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, mode] { worker->applyTorchMode(mode); }, Qt::QueuedConnection);
}

CameraAuthorizationStatus QtCameraSource::authorizationStatus() const {
    const QCameraDevice device = device_.isNull() ? findBackCamera() : device_;
    const QString id = QString::fromUtf8(device.id());
    if (id.startsWith(QLatin1String("/dev/"))) return VideoDeviceAccess::statusOf(id);
    // A device the media back end could not even list may still be there, unreadable to us.
    return VideoDeviceAccess::statusOfAll();
}

} // namespace lumivex
