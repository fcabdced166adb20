#pragma once

#include "LanHost.h"
#include "LanScanReason.h"
#include "LanSweepStatus.h"

namespace lumivex {

// Receives a sweep's events, always on the main thread. Each host is reported once per
// sweep; a sweep ends with exactly one of sweepFinished or sweepFailed, unless it is stopped,
// after which nothing more arrives. A failure's error has a LanScanReason.
class LanScannerListener {
  public:
    virtual ~LanScannerListener() = default;
    virtual void hostFound(const LanHost& host) = 0;
    virtual void sweepFinished(LanSweepStatus status) = 0;
    virtual void sweepFailed(const Error& error) = 0;
};

} // namespace lumivex
