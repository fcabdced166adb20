#pragma once

#include "Platform/Lan/ArpExchange.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumivex::arpprobe {

// One request to the network helper, from its command line, and the check that it is one the
// helper serves. The helper runs with CAP_NET_RAW for any local user, so it asks only what the
// app's own sweep would: a private IPv4 subnet that is configured on the interface (this
// machine's address inside it), at most a /20 (4094 addresses: what a sweep asks of a larger
// subnet, and the most a first round asks within the budget), for at most a minute.
struct ArpProbeRequest {
    std::string interfaceName;
    std::uint32_t network = 0; // host order
    int prefixLength = 32;
    double budget = 0; // seconds

    // From `INTERFACE NETWORK/PREFIX SECONDS`; nullopt and the reason in `why` for anything else.
    static std::optional<ArpProbeRequest> parse(int argc, const char* const* argv, std::string* why);

    // What the kernel says of the interface decides the rest: nullopt and the reason in `why`
    // unless the subnet is configured on it. Asks the kernel only (no packet leaves).
    std::optional<ArpExchange::Link> check(std::string* why) const;

    static bool isInterfaceName(const std::string& name);
};

} // namespace lumivex::arpprobe
