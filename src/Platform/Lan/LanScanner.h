#pragma once

#include "LanScannerListener.h"
#include "LanSweepOptions.h"

#include <memory>

namespace lumivex {

class Scheduler;

// The LAN host scanner: sweeps the local IPv4 subnet on a worker thread and reports to its
// listener on the main thread, through the scheduler. The listener must outlive the scanner
// (a screen owns its scanner); destroying the scanner stops it.
class LanScanner {
  public:
    explicit LanScanner(LanScannerListener& listener, LanSweepOptions options = {});
    ~LanScanner();
    LanScanner(const LanScanner&) = delete;
    LanScanner& operator=(const LanScanner&) = delete;

    // Starts a sweep; a sweep that is still running is stopped first. Main thread.
    void start();
    // Ends the sweep: once this returns no packet of it leaves and no event of it arrives.
    // Main thread; returns within a millisecond or so.
    void stop();
    // A sweep was started and has neither ended (finished or failed) nor been stopped.
    bool isRunning() const;

    const LanSweepOptions& options() const { return options_; }

  private:
    struct Run;

    LanScannerListener& listener_;
    LanSweepOptions options_;
    std::shared_ptr<Run> run_;
};

} // namespace lumivex
