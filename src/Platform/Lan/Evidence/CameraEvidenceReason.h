#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why camera evidence could not be had (the reason of its Error, domain evidence).
enum class CameraEvidenceReason {
    rulesUnreadable, // the rules file is missing or cannot be read
    rulesMalformed,  // the rules file is not what the rules must look like
    notOnSubnet,     // the host is not on the private subnet of the swept interface, or is this machine
};

template <> struct ErrorReason<CameraEvidenceReason> { static constexpr auto domain = ErrorDomain::evidence; };

} // namespace lumivex
