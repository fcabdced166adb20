#pragma once

#include "Ipv4Range.h"
#include "LanScanReason.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumivex {

// The interface a sweep runs on and the address range it covers. Found without sending
// anything to the network: only the kernel is asked.
struct LanInterface {
    // Larger subnets are swept only in the slice that holds this machine's address.
    static constexpr int widestSweptPrefix = ipv4::widestSweptPrefix;

    QString name;
    int index = 0;
    std::uint32_t address = 0; // host order
    std::uint32_t netmask = 0;
    std::array<std::uint8_t, 6> mac{};
    bool hasMac = false;                  // an Ethernet-like link that speaks ARP
    std::optional<std::uint32_t> gateway; // of the default route through this interface
    std::uint32_t first = 0;              // inclusive range of addresses to probe
    std::uint32_t last = 0;               // (first > last: nothing to probe)
    bool truncated = false;
    int sweptPrefix = 32; // the subnet first..last lies in: the interface's, at most /20 wide

    // The interface named `requested`, or the one of the default route when it is empty.
    // Refuses addresses outside the private ranges (LanScanReason::notLocalNetwork).
    static Result<LanInterface> resolve(const QString& requested);

    bool inRange(std::uint32_t a) const { return a >= first && a <= last; }
    std::uint32_t count() const { return first > last ? 0 : last - first + 1; }
    // Every address of the range but this machine's, in order: what a sweep asks.
    std::vector<std::uint32_t> othersInRange() const;
};

} // namespace lumivex
