#pragma once

#include "Platform/Core/Cancellable.h"

#include <functional>
#include <limits>
#include <optional>

namespace lumivex {

class Scheduler;

// The finder's tick, as a metal detector ticks: the closer the device, the faster. The
// interval follows the finder's smoothed signal strength: `farInterval` at `farLevel` dBm and
// weaker, `nearInterval` at `nearLevel` and stronger, and in between the same ratio for every
// dB (about 4.5% faster per dB), since a person hears a rate change by its ratio, not by its
// difference. While there is no level (the device is silent) it does not tick. A level that
// comes closer brings the next tick forward at once, not after the slower interval before.
class ProximityTicker {
  public:
    static constexpr double farLevel = -95;
    static constexpr double nearLevel = -45;
    static constexpr double farInterval = 1.5;
    static constexpr double nearInterval = 0.15;

    // Seconds between ticks at `level` dBm. Pure; never rises as the level rises.
    static double intervalFor(double level);

    // `tick` plays one tick; false when it could not, which stops the ticker.
    ProximityTicker(Scheduler& scheduler, std::function<bool()> tick);
    ~ProximityTicker();
    ProximityTicker(const ProximityTicker&) = delete;
    ProximityTicker& operator=(const ProximityTicker&) = delete;

    // Ticks at once when there is a level, then at its interval.
    void start();
    void stop();
    bool isRunning() const { return running_; }
    void setLevel(std::optional<double> level);

  private:
    void schedule();
    void fire();

    Scheduler& scheduler_;
    std::function<bool()> tick_;
    TimerHandle timer_;
    bool running_ = false;
    std::optional<double> level_;
    double last_ = -std::numeric_limits<double>::infinity();
};

} // namespace lumivex
