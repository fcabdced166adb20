#pragma once

#include "CameraEvidenceListener.h"
#include "CameraEvidenceOptions.h"
#include "CameraRules.h"

#include <QString>

#include <map>
#include <memory>

namespace lumivex {

class Scheduler;

// Looks for signs that the hosts of a Wi-Fi sweep are cameras, host by host as the sweep
// reports them, and judges each by the camera rules. The sweep's user (a scan screen,
// lumivex-scan lan) makes one per sweep it started and hands it every host it is told of; the
// list is never held up: each verdict arrives on its own, about a second after its host.
//
// The probes (CameraProbe) run on a worker thread of their own, which starts with the first
// host, and report through the scheduler on the main thread. The listener must outlive the
// gatherer; destroying the gatherer stops it.
class CameraEvidenceGatherer {
  public:
    CameraEvidenceGatherer(CameraEvidenceListener& listener, std::shared_ptr<const CameraRules> rules,
                           CameraEvidenceOptions options = {});
    ~CameraEvidenceGatherer();
    CameraEvidenceGatherer(const CameraEvidenceGatherer&) = delete;
    CameraEvidenceGatherer& operator=(const CameraEvidenceGatherer&) = delete;

    // Main thread. Starts examining a host the sweep reported. False, and nothing happens, for
    // a record that gets no verdict: this machine, one without an address or with one
    // outside the private ranges, or a host already handed over.
    bool examine(const LanHost& host);
    // Ends the probes: once this returns nothing more is sent and no verdict arrives. Main thread.
    void stop();
    // Hosts accepted by examine() that have had neither a verdict nor a failure yet.
    std::size_t pending() const { return pending_.size(); }

    const CameraRules& rules() const { return *rules_; }

  private:
    struct Run;

    void settle(std::uint32_t address, const std::optional<CameraEvidence>& evidence, const Error& error);

    CameraEvidenceListener& listener_;
    std::shared_ptr<const CameraRules> rules_;
    CameraEvidenceOptions options_;
    QString userAgent_;
    std::shared_ptr<Run> run_;
    std::map<std::uint32_t, LanHost> pending_;
};

} // namespace lumivex
