#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why a report could not be made (with the other hand-offs to the desktop: a file the user chose).
enum class ReportReason {
    nothingStored, // no stored scan matches what was asked for
    cannotWrite,   // a file could not be written where the user chose
    badRequest,    // a date or kind that means nothing (the command line's input)
};

template <> struct ErrorReason<ReportReason> { static constexpr auto domain = ErrorDomain::platform; };

} // namespace lumivex
