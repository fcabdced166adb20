#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// How a sweep runs. The defaults are what the app uses.
struct LanSweepOptions {
    QString interfaceName;     // empty: the interface of the default route
    bool lookUpNames = true;   // reverse DNS, mDNS and NetBIOS
    double nameTimeout = 1.5;  // a host is reported at the latest this long after it answered
    bool useRawSockets = true; // false: always the unprivileged way (UDP + neighbour table)
    // The network helper that sends the ARP requests when this process may not: unset, the
    // one installed next to the program; empty, none.
    std::optional<QString> arpHelper;
    // Seconds from the start after which no host is looked for any more (names of hosts found
    // by then may take up to nameTimeout longer). A quiet network ends the search well before.
    double budget = 3.0;
    QString resolvConf = QStringLiteral("/etc/resolv.conf"); // where the name servers come from
};

} // namespace lumivex
