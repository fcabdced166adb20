#pragma once

#include "Ipv4Range.h"

#include "Platform/Core/Result.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumivex {

// One way of finding the hosts of a subnet, driven by the sweep's poll loop: it sends its
// probes when they fall due and reads answers when its socket is readable. Nothing blocks.
class HostProber {
  public:
    struct Found {
        std::uint32_t address = 0;
        std::array<std::uint8_t, 6> mac{};
    };

    virtual ~HostProber() = default;
    virtual std::vector<int> sockets() const = 0;
    // Sends the probes due at `now` (seconds on the steady clock). An error means the sweep
    // cannot go on (LanScanReason::socketError).
    virtual Status sendDue(double now) = 0;
    // Reads all pending answers at `now`; hosts go to `found` (possibly repeated; the sweep
    // keeps one).
    virtual void readAnswers(double now, std::vector<Found>& found) = 0;
    // When sendDue wants to run next; the sweep waits no longer than that.
    virtual double nextDue() const = 0;
    // Nothing more will be sent and the time for late answers has passed, or the sweep's
    // budget is spent.
    virtual bool finished(double now) const = 0;

    static bool isHostMac(const std::array<std::uint8_t, 6>& mac) { return ipv4::isHostMac(mac); }
};

} // namespace lumivex
