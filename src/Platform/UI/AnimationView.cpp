#include "AnimationView.h"

#include "Platform/Core/Scheduler.h"

#include <QFileInfo>
#include <QPainter>

#include <rlottie.h>

namespace lumivex::ui {

AnimationView::AnimationView(const QString& filePath, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground, true);
    if (!filePath.isEmpty()) load(filePath);
}

AnimationView::~AnimationView() {
    timer_.cancel();
}

bool AnimationView::load(const QString& filePath) {
    stop();
    animation_.reset();
    if (!QFileInfo::exists(filePath)) return false;
    // No cache: a file read twice is read again, and the cache is not thread-safe.
    animation_ = rlottie::Animation::loadFromFile(filePath.toStdString(), false);
    frame_ = 0;
    update();
    return animation_ != nullptr;
}

int AnimationView::totalFrames() const {
    return animation_ ? int(animation_->totalFrame()) : 0;
}

void AnimationView::play() {
    if (!animation_ || playing_) return;
    playing_ = true;
    const double fps = std::max(1.0, animation_->frameRate() * std::max(0.01, animationSpeed));
    timer_ = Scheduler::main().every(1.0 / fps, [this](const TimerHandle&) { tick(); });
}

void AnimationView::stop() {
    playing_ = false;
    timer_.cancel();
}

void AnimationView::tick() {
    if (!animation_) return;
    const int total = totalFrames();
    if (frame_ + 1 >= total) {
        if (loopMode == LottieLoopMode::loop)
            frame_ = 0;
        else {
            stop();
            return;
        }
    } else {
        ++frame_;
    }
    update();
}

void AnimationView::paintEvent(QPaintEvent*) {
    if (!animation_ || width() <= 0 || height() <= 0) return;
    const qreal dpr = devicePixelRatioF();
    const QSize size(int(width() * dpr), int(height() * dpr));
    if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    buffer_.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(buffer_.bits()), size_t(size.width()), size_t(size.height()),
                             size_t(buffer_.bytesPerLine()));
    animation_->renderSync(size_t(frame_), surface);
    buffer_.setDevicePixelRatio(dpr);
    QPainter p(this);
    p.drawImage(QPoint(0, 0), buffer_);
}

} // namespace lumivex::ui
