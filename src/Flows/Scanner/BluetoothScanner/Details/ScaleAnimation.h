#pragma once

#include "Platform/Core/Cancellable.h"

#include <functional>

namespace lumivex {

class Scheduler;

// Moves a scale from where it stands to a target over a duration, easing in and out, frame
// by frame on the scheduler. A new target while it runs starts a new move from the current
// scale, so the circle never jumps. Main thread only.
class ScaleAnimation {
  public:
    static constexpr double framesPerSecond = 60;

    ScaleAnimation(Scheduler& scheduler, double initial, std::function<void(double)> apply);
    ~ScaleAnimation();
    ScaleAnimation(const ScaleAnimation&) = delete;
    ScaleAnimation& operator=(const ScaleAnimation&) = delete;

    void animate(double target, double seconds);
    // Jumps to a scale at once, without animation.
    void set(double scale);
    double current() const { return current_; }
    double target() const { return to_; }
    bool isRunning() const { return timer_.isValid(); }

  private:
    void step();

    Scheduler& scheduler_;
    std::function<void(double)> apply_;
    double current_;
    double from_;
    double to_;
    double start_ = 0;
    double duration_ = 0;
    TimerHandle timer_;
};

} // namespace lumivex
