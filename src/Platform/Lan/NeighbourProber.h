#pragma once

#include "HostProber.h"
#include "LanInterface.h"

#include <memory>
#include <vector>

namespace lumivex {

// The way without raw-socket privilege: an empty UDP datagram to every address makes the
// kernel resolve it by ARP, and the kernel's neighbour table (rtnetlink, its change
// notifications and one dump) tells which addresses answered. The kernel asks silent addresses
// again on its own, once a second; the prober keeps listening for as long as those retries
// still bring hosts, within the budget.
class NeighbourProber final : public HostProber {
  public:
    static constexpr double interval = 0.0005;
    static constexpr double kernelRetries = 1.0; // the kernel's default retransmission time

    // The error (LanScanReason, with errno as its number) when a socket cannot be had.
    static Result<std::unique_ptr<NeighbourProber>> open(const LanInterface& lan, double now, double budget);
    ~NeighbourProber() override;

    std::vector<int> sockets() const override { return {netlink_, udp_}; }
    Status sendDue(double now) override;
    void readAnswers(double now, std::vector<Found>& found) override;
    double nextDue() const override;
    bool finished(double now) const override;

  private:
    NeighbourProber(const LanInterface& lan, int netlink, int udp, double now, double budget);
    bool requestDump();
    // How long after a request its retry's answer may still come: the kernel's retransmission
    // time and twice the slowest answer seen, at least 0.1 s and at most 0.5 s.
    double lateWait() const;

    LanInterface lan_;
    int netlink_;
    int udp_;
    std::vector<std::uint32_t> targets_;
    std::size_t sent_ = 0;
    int busyRetries_ = 0;
    double start_;
    double deadline_;
    double lastFound_ = 0;
    double slowestAnswer_ = 0;
    double resumeAt_ = 0;
    double lastSend_ = 0;
    bool dumpAgain_ = false;
    std::size_t concluded_ = 0;
    std::vector<std::uint8_t> state_; // by offset from lan_.first: 0 open, 1 found, 2 failed
    std::vector<double> askedAt_;     // by offset from lan_.first: the first request, or -1
};

} // namespace lumivex
