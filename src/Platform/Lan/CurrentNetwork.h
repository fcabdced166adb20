#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// The network this machine is on now, as a place: the default route's gateway (its hardware
// address from the kernel's neighbour table) and the subnet of the interface it goes
// through. Only the kernel is asked (rtnetlink and the interface list of the calling
// thread's network namespace): nothing is sent to the network, so it is safe to ask often.
struct CurrentNetwork {
    QString interfaceName;
    QString subnet;         // "192.168.1.0/24"
    QString gatewayAddress; // "192.168.1.1"
    // "aa:bb:cc:dd:ee:ff"; none on a link without hardware addresses (a VPN, PPP) or when
    // the kernel has not resolved the gateway yet.
    std::optional<QString> gatewayMac;

    // None without an IPv4 default route through an interface with an address.
    static std::optional<CurrentNetwork> read();
};

} // namespace lumivex
