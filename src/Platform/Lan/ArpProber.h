#pragma once

#include "HostProber.h"
#include "LanInterface.h"
#include "ProbeRounds.h"

#include <memory>

namespace lumivex {

// Asks the addresses of the range with ARP requests on a packet socket (needs CAP_NET_RAW), in
// the rounds ProbeRounds plans: every address once, then the silent ones again while the
// network still gives up hosts. Any ARP packet from inside the range counts.
class ArpProber final : public HostProber {
  public:
    // The error (LanScanReason, with errno as its number) when the socket cannot be had.
    static Result<std::unique_ptr<ArpProber>> open(const LanInterface& lan, double now, double budget);
    ~ArpProber() override;

    std::vector<int> sockets() const override { return {fd_}; }
    Status sendDue(double now) override;
    void readAnswers(double now, std::vector<Found>& found) override;
    double nextDue() const override;
    bool finished(double now) const override;

  private:
    ArpProber(const LanInterface& lan, int fd, double now, double budget);
    // Whether the request went out: false when the socket's queue is full for now.
    Result<bool> send(std::uint32_t target);

    LanInterface lan_;
    int fd_;
    ProbeRounds rounds_;
};

} // namespace lumivex
