#pragma once

#include <QString>

namespace lumivex {

// How a sweep that ran to its end went.
struct LanSweepStatus {
    // The subnet was too large; only the slice around this machine was probed.
    bool truncated = false;
    // Only the router answered on a subnet with room for many devices: the network may keep
    // its devices from seeing each other (client isolation), so a sweep cannot see a camera.
    bool clientIsolation = false;
    // Neither this process nor the network helper could send ARP requests, so the sweep asked
    // the kernel's neighbour table, which misses hosts on a busy network. `arpHelper` is the
    // helper that was looked for: giving it CAP_NET_RAW (or installing it) enables the complete
    // sweep.
    bool unprivileged = false;
    QString arpHelper;

    // The sentence that tells the user what clientIsolation means for the search.
    static QString clientIsolationNotice();

    friend bool operator==(const LanSweepStatus&, const LanSweepStatus&) = default;
};

} // namespace lumivex
