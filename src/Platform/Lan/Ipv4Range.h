#pragma once

#include <array>
#include <cstdint>

// IPv4 arithmetic without Qt, shared by the sweep and the network helper program (which
// links nothing but the C and C++ libraries). Addresses are host-order integers.
namespace lumivex::ipv4 {

constexpr std::uint32_t maskOfPrefix(int prefixLength) {
    if (prefixLength <= 0) return 0;
    if (prefixLength >= 32) return 0xffffffffu;
    return ~((std::uint32_t(1) << (32 - prefixLength)) - 1);
}

// The prefix length of a contiguous mask, or -1 for any other.
constexpr int prefixOf(std::uint32_t mask) {
    int length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)))
        ++length;
    return maskOfPrefix(length) == mask ? length : -1;
}

// 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16: the ranges a home or hotel network uses.
constexpr bool isPrivate(std::uint32_t a) {
    return (a & 0xff000000u) == 0x0a000000u     // 10.0.0.0/8
           || (a & 0xfff00000u) == 0xac100000u  // 172.16.0.0/12
           || (a & 0xffff0000u) == 0xc0a80000u; // 192.168.0.0/16
}

// Larger subnets are swept only in the /20 slice that holds this machine's address: 4094
// addresses, which the first round asks in about two seconds.
constexpr int widestSweptPrefix = 20;

// An inclusive range of addresses to probe (first > last: nothing).
struct Range {
    std::uint32_t first = 1;
    std::uint32_t last = 0;

    constexpr bool contains(std::uint32_t a) const { return a >= first && a <= last; }
    constexpr std::uint32_t count() const { return first > last ? 0 : last - first + 1; }
};

// The addresses of a host in the subnet `network/prefixLength`: all but the network and
// broadcast addresses; both of a /31, which has neither; the one of a /32.
constexpr Range hostsOf(std::uint32_t network, int prefixLength) {
    const std::uint32_t mask = maskOfPrefix(prefixLength);
    const std::uint32_t base = network & mask;
    const std::uint32_t broadcast = base | ~mask;
    if (broadcast - base >= 2) return {base + 1, broadcast - 1};
    return {base, broadcast};
}

// Zero, broadcast and group hardware addresses are never a host's own.
constexpr bool isHostMac(const std::array<std::uint8_t, 6>& mac) {
    bool zero = true;
    for (auto b : mac)
        zero = zero && b == 0;
    return !zero && (mac[0] & 0x01) == 0;
}

} // namespace lumivex::ipv4
