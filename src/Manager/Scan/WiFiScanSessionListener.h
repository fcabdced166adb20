#pragma once

#include "WiFiData.h"

#include "Platform/Core/Result.h"
#include "Platform/Lan/Evidence/CameraVerdict.h"
#include "Platform/Lan/LanSweepStatus.h"

namespace lumivex {

// What a Wi-Fi scan session tells the screen that shows it, always on the main thread. Every
// event has done its work (listed, stored, judged) before it is told; the screen only shows.
class WiFiScanSessionListener {
  public:
    virtual ~WiFiScanSessionListener() = default;

    // A host was added at the end of its group's list (`host.isTracked`) and stored.
    virtual void hostListed(const WiFiData& host) = 0;
    // A listed host was reported again (by a later sweep) and changed where it is.
    virtual void hostUpdated(const WiFiData& host) = 0;
    // The previous scan of this network has been read: which hosts are new is known now.
    virtual void newMarksKnown() = 0;
    // A listed host has been judged for signs of a camera.
    virtual void verdictReached(const WiFiData& host, const CameraVerdict& verdict) = 0;
    // The sweep could not run; the error carries its LanScanReason. What was listed stays.
    virtual void scanFailed(const Error& error) = 0;
    // Hosts cannot be examined for signs of a camera (told each time it matters; the console
    // line is written once). They are listed all the same.
    virtual void evidenceUnavailable(const Error& error) = 0;
    // Whether the scan's history is being kept: a failure (StoreReason::diskFull when the disk
    // is full) while saves fail, success again once they go through. The sweep goes on either
    // way, and what was not saved goes out with a later save.
    virtual void historyStatusChanged(const Status& status) = 0;
    // The sweep went through the whole network.
    virtual void sweepEnded(const LanSweepStatus& status) = 0;
};

} // namespace lumivex
