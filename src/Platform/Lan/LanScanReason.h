#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why a sweep could not run (the reason of its Error, domain lan).
enum class LanScanReason {
    noInterface,     // no interface by that name, or no default route
    noAddress,       // the interface has no IPv4 address
    notLocalNetwork, // this machine's address is not in a private range
    permission,      // the kernel refused the sockets the sweep needs
    socketError,     // any other socket failure
    helperMissing,   // the network helper is not installed, or cannot be run
    helperRefused,   // the network helper refused the request (not a subnet it serves)
};

template <> struct ErrorReason<LanScanReason> { static constexpr auto domain = ErrorDomain::lan; };

// A socket call of the sweep failed with `errnoValue`: permission when the kernel refused it,
// a socket error otherwise. `what` (the call, for developers) goes into the detail and the
// errno into the number, so a caller can tell the errors it gets past.
Error lanSocketError(const char* what, int errnoValue);

// A send of a running sweep failed with `errnoValue`: the sweep cannot go on.
Error lanSweepStopped(const char* what, int errnoValue);

// The console line of a sweep refused because this machine is not on a local network. It is
// the console's only; the user reads the catalogue's sentence.
QString notLocalNetworkConsoleLine();

} // namespace lumivex
