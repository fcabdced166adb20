#include "ScaleAnimation.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

ScaleAnimation::ScaleAnimation(Scheduler& scheduler, double initial, std::function<void(double)> apply)
    : scheduler_(scheduler), apply_(std::move(apply)), current_(initial), from_(initial), to_(initial) {}

ScaleAnimation::~ScaleAnimation() {
    timer_.cancel();
}

void ScaleAnimation::set(double scale) {
    timer_.cancel();
    current_ = from_ = to_ = scale;
    if (apply_) apply_(scale);
}

void ScaleAnimation::animate(double target, double seconds) {
    timer_.cancel();
    from_ = current_;
    to_ = target;
    start_ = scheduler_.now();
    duration_ = seconds;
    if (seconds <= 0) return set(target);
    timer_ = scheduler_.every(1.0 / framesPerSecond, [this](const TimerHandle&) { step(); });
}

void ScaleAnimation::step() {
    const double t = std::clamp((scheduler_.now() - start_) / duration_, 0.0, 1.0);
    // Ease in and out: slow at both ends, like the platform's default curve.
    const double eased = t * t * (3 - 2 * t);
    current_ = from_ + (to_ - from_) * eased;
    if (t >= 1) {
        current_ = to_;
        timer_.cancel();
    }
    if (apply_) apply_(current_);
}

} // namespace lumivex
