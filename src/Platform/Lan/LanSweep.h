#pragma once

#include "LanHost.h"
#include "LanScanReason.h"
#include "LanSweepOptions.h"
#include "LanSweepStatus.h"

#include <atomic>
#include <functional>

namespace lumivex {

// One sweep, run from start to end on the calling (worker) thread: resolve the interface,
// refuse non-private networks before any socket is opened, probe, name, report. Reports go
// to the callbacks straight from this thread.
class LanSweep {
  public:
    struct Callbacks {
        std::function<void(const LanHost&)> hostFound;
        std::function<void(LanSweepStatus)> finished;
        std::function<void(const Error&)> failed;
    };

    LanSweep(LanSweepOptions options, Callbacks callbacks);
    ~LanSweep();
    LanSweep(const LanSweep&) = delete;
    LanSweep& operator=(const LanSweep&) = delete;

    // Blocks until the sweep ends or stop() is called.
    void run();
    // From any thread: run() returns promptly and sends nothing more once it has returned.
    void stop();

  private:
    void fail(const Error& error);

    LanSweepOptions options_;
    Callbacks callbacks_;
    std::atomic<bool> stopping_{false};
    int wake_ = -1;     // eventfd that interrupts the poll
    int wakeErrno_ = 0; // why there is none; errno is gone by the time the sweep runs
};

} // namespace lumivex
