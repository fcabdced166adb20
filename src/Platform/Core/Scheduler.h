#pragma once

#include "Cancellable.h"

#include <functional>
#include <memory>

namespace lumivex {

// The one way app code gets onto the main queue, delays work, repeats it or sends it to a
// background worker. The app installs a Qt-backed scheduler; tests install a virtual clock.
class Scheduler {
  public:
    using Task = std::function<void()>;
    using RepeatingTask = std::function<void(const TimerHandle&)>;

    virtual ~Scheduler() = default;

    // Runs `task` on the main thread on a later turn of the main loop. Safe from any thread.
    virtual void post(Task task) = 0;
    // Runs `task` on the main thread once `seconds` have passed. Safe from any thread.
    virtual TimerHandle after(double seconds, Task task) = 0;
    // Runs `task` on the main thread every `seconds`, first after one interval, until the
    // handle is cancelled (the task receives its own handle so it can stop itself).
    virtual TimerHandle every(double seconds, RepeatingTask task) = 0;
    TimerHandle every(double seconds, Task task) {
        return every(seconds, RepeatingTask([t = std::move(task)](const TimerHandle&) { t(); }));
    }
    // Runs `work` on a background worker thread.
    virtual void background(Task work) = 0;
    // Monotonic time in seconds since the scheduler was made (virtual time in tests).
    virtual double now() const = 0;
    virtual bool isMainThread() const = 0;

    // Runs `task` now if already on the main thread, otherwise posts it there.
    void onMain(Task task) {
        if (isMainThread())
            task();
        else
            post(std::move(task));
    }

    // The scheduler in use. Made on first use (a Qt one) unless one was installed.
    static Scheduler& main();
    static void install(std::shared_ptr<Scheduler> scheduler);
    static std::shared_ptr<Scheduler> current();
};

} // namespace lumivex
