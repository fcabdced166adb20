#pragma once

#include "Scheduler.h"

#include <QElapsedTimer>
#include <thread>

namespace lumivex {

// The scheduler of the running app: the Qt event loop of the main thread and Qt's global
// thread pool.
class QtScheduler final : public Scheduler {
  public:
    QtScheduler();
    void post(Task task) override;
    TimerHandle after(double seconds, Task task) override;
    TimerHandle every(double seconds, RepeatingTask task) override;
    using Scheduler::every;
    void background(Task work) override;
    double now() const override;
    bool isMainThread() const override;

  private:
    QElapsedTimer clock_;
};

} // namespace lumivex
