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

    class Handle;

    // The scheduler in use. Made on first use (a Qt one) unless one was installed. The handle
    // keeps it alive for as long as the caller holds it, also when another is installed
    // meanwhile (from another thread, or by a test): a call through it never reaches a
    // scheduler that has been freed.
    static Handle main();
    static void install(std::shared_ptr<Scheduler> scheduler);
    static std::shared_ptr<Scheduler> current();
};

// The scheduler in use, held: Scheduler::main().post(...) reads as a call on the scheduler.
class Scheduler::Handle {
  public:
    explicit Handle(std::shared_ptr<Scheduler> scheduler) : scheduler_(std::move(scheduler)) {}

    void post(Task task) const { scheduler_->post(std::move(task)); }
    TimerHandle after(double seconds, Task task) const { return scheduler_->after(seconds, std::move(task)); }
    TimerHandle every(double seconds, RepeatingTask task) const { return scheduler_->every(seconds, std::move(task)); }
    TimerHandle every(double seconds, Task task) const { return scheduler_->every(seconds, std::move(task)); }
    void background(Task work) const { scheduler_->background(std::move(work)); }
    double now() const { return scheduler_->now(); }
    bool isMainThread() const { return scheduler_->isMainThread(); }
    void onMain(Task task) const { scheduler_->onMain(std::move(task)); }

    Scheduler& operator*() const { return *scheduler_; }
    Scheduler* operator->() const { return scheduler_.get(); }

  private:
    std::shared_ptr<Scheduler> scheduler_;
};

} // namespace lumivex
