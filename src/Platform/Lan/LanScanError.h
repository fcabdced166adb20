#pragma once

#include <QString>

namespace lumivex {

// Why a sweep could not run.
struct LanScanError {
    enum class Kind {
        noInterface,     // no interface by that name, or no default route
        noAddress,       // the interface has no IPv4 address
        notLocalNetwork, // this machine's address is not in a private range
        permission,      // the kernel refused the sockets the sweep needs
        socketError,     // any other socket failure
    };
    Kind kind = Kind::socketError;
    QString message; // one line for the console and the command line
};

} // namespace lumivex
