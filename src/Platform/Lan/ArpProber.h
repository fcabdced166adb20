#pragma once

#include "ArpExchange.h"
#include "HostProber.h"
#include "LanInterface.h"

#include <memory>

namespace lumivex {

// Asks the addresses of the range with ARP requests from this process (needs CAP_NET_RAW),
// in the rounds ProbeRounds plans: every address once, then the silent ones again while the
// network still gives up hosts. Without the capability, ArpHelperProber has the network
// helper do the same.
class ArpProber final : public HostProber {
  public:
    // The error (LanScanReason, with errno as its number) when the socket cannot be had.
    static Result<std::unique_ptr<ArpProber>> open(const LanInterface& lan, double now, double budget);

    std::vector<int> sockets() const override { return {exchange_->socket()}; }
    Status sendDue(double now) override;
    void readAnswers(double now, std::vector<Found>& found) override;
    double nextDue() const override { return exchange_->nextDue(); }
    bool finished(double now) const override { return exchange_->finished(now); }

    // What the exchange needs of the interface.
    static ArpExchange::Link linkOf(const LanInterface& lan);

  private:
    explicit ArpProber(std::unique_ptr<ArpExchange> exchange) : exchange_(std::move(exchange)) {}

    std::unique_ptr<ArpExchange> exchange_;
    std::vector<ArpExchange::Answer> answers_;
};

} // namespace lumivex
