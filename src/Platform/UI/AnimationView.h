#pragma once

#include "Platform/Core/Cancellable.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

namespace lumivex::ui {

enum class LottieLoopMode { playOnce, loop };

// Plays a Lottie animation file (rlottie), frame by frame on the scheduler. A file that is
// missing or cannot be read leaves the view empty.
class AnimationView : public QWidget {
    Q_OBJECT
  public:
    explicit AnimationView(const QString& filePath = {}, QWidget* parent = nullptr);
    ~AnimationView() override;

    bool load(const QString& filePath);
    bool hasAnimation() const { return animation_ != nullptr; }

    LottieLoopMode loopMode = LottieLoopMode::playOnce;
    double animationSpeed = 1.0;

    void play();
    void stop();
    bool isAnimationPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    int totalFrames() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void tick();
    std::unique_ptr<rlottie::Animation> animation_;
    TimerHandle timer_;
    bool playing_ = false;
    int frame_ = 0;
    QImage buffer_;
};

} // namespace lumivex::ui
