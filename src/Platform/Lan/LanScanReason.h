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
};

template <> struct ErrorReason<LanScanReason> { static constexpr auto domain = ErrorDomain::lan; };

} // namespace lumivex
