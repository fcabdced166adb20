#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// One host of the local network as the scanner reports it. Every field but the flag may be
// absent when the network does not give it away.
struct LanHost {
    std::optional<QString> ip;    // dotted IPv4 address
    std::optional<QString> mac;   // "AA:BB:CC:DD:EE:FF"
    std::optional<QString> mask;  // dotted subnet mask of the swept network
    std::optional<QString> brand; // maker registered for the hardware address
    std::optional<QString> name;  // host name, cleaned for display
    bool isLocalDevice = false;   // the host is this machine
    bool isGateway = false;       // the host is the default gateway of the swept interface

    friend bool operator==(const LanHost&, const LanHost&) = default;
};

} // namespace lumivex
