#pragma once

#include "CameraVerdict.h"

#include "Platform/Core/Result.h"
#include "Platform/Lan/LanHost.h"

namespace lumivex {

// Receives the camera verdicts on the hosts handed to a CameraEvidenceGatherer, always on the
// main thread: exactly one of the two calls per host it accepted, unless it is stopped first.
class CameraEvidenceListener {
  public:
    virtual ~CameraEvidenceListener() = default;
    virtual void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) = 0;
    // The host could not be examined: it is not on the swept network, or the probes cannot
    // run here. It has no verdict (which is not "no sign").
    virtual void cameraEvidenceFailed(const LanHost& host, const Error& error) = 0;
};

} // namespace lumivex
