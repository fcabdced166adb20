#include "ProximityTicker.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

double ProximityTicker::intervalFor(double level) {
    if (std::isnan(level)) return farInterval;
    const double closeness = (std::clamp(level, farLevel, nearLevel) - farLevel) / (nearLevel - farLevel);
    return farInterval * std::pow(nearInterval / farInterval, closeness);
}

ProximityTicker::ProximityTicker(Scheduler& scheduler, std::function<bool()> tick)
    : scheduler_(scheduler), tick_(std::move(tick)) {}

ProximityTicker::~ProximityTicker() {
    timer_.cancel();
}

void ProximityTicker::start() {
    if (running_) return;
    running_ = true;
    last_ = -std::numeric_limits<double>::infinity();
    schedule();
}

void ProximityTicker::stop() {
    running_ = false;
    timer_.cancel();
}

void ProximityTicker::setLevel(std::optional<double> level) {
    const bool sooner = level && (!level_ || intervalFor(*level) < intervalFor(*level_));
    const bool silent = !level && level_;
    level_ = level;
    if (!running_) return;
    if (silent) timer_.cancel();
    // A slower interval waits for the tick already planned; a faster one moves it forward.
    if (sooner || !timer_) schedule();
}

void ProximityTicker::schedule() {
    timer_.cancel();
    if (!running_ || !level_) return;
    const double wait = std::max(0.0, last_ + intervalFor(*level_) - scheduler_.now());
    timer_ = scheduler_.after(wait, [this] { fire(); });
}

void ProximityTicker::fire() {
    if (!running_) return;
    last_ = scheduler_.now();
    if (!tick_()) {
        stop();
        return;
    }
    schedule();
}

} // namespace lumivex
