#pragma once

#include "Platform/Core/Cancellable.h"

#include <functional>

namespace lumivex::ui {

// A timed change of a view (a slide, a growing card), stepped on the scheduler's clock so
// that it runs in real time in the app and in no time on a test's virtual clock.
class ViewAnimation {
  public:
    static constexpr double framesPerSecond = 60;

    // Calls `step` with the progress from 0 to 1 (eased in and out) about sixty times a second
    // for `duration` seconds, always ending with step(1), then `completion`. Cancelling the
    // handle stops it where it is, without the completion. The views `step` touches may go
    // away while it runs: hold them in QPointer and check.
    static TimerHandle animate(double duration, std::function<void(double progress)> step,
                               std::function<void()> completion = {});
};

} // namespace lumivex::ui
