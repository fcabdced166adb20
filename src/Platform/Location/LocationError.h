#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why position updates give no position.
enum class LocationErrorReason {
    positionUnknown,  // the platform cannot tell where the computer is
    denied,           // the positioning service refused the app
    servicesDisabled, // there is no positioning service
};

template <> struct ErrorReason<LocationErrorReason> { static constexpr auto domain = ErrorDomain::location; };

} // namespace lumivex
