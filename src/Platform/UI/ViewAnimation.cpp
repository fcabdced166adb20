#include "ViewAnimation.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lumivex::ui {

namespace {
double easeInOut(double t) {
    return 0.5 - 0.5 * std::cos(t * M_PI);
}
} // namespace

TimerHandle ViewAnimation::animate(double duration, std::function<void(double)> step,
                                   std::function<void()> completion) {
    auto scheduler = Scheduler::main();
    step(0);
    if (duration <= 0) {
        step(1);
        if (completion) completion();
        return {};
    }
    const double start = scheduler.now();
    auto state = std::make_shared<std::pair<std::function<void(double)>, std::function<void()>>>(std::move(step),
                                                                                                 std::move(completion));
    return scheduler.every(1.0 / framesPerSecond, [state, start, duration](const TimerHandle& handle) {
        const double t = std::clamp((Scheduler::main().now() - start) / duration, 0.0, 1.0);
        state->first(t >= 1 ? 1.0 : easeInOut(t));
        if (t >= 1) {
            handle.cancel();
            if (state->second) state->second();
        }
    });
}

} // namespace lumivex::ui
