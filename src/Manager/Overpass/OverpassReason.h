#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why an Overpass answer gave no cameras, once the exchange itself succeeded (a failed
// exchange is reported with the HTTP client's own error, an HttpReason), or why no request
// was made.
enum class OverpassReason {
    noData,             // the server's answer was empty
    dataCorrupted,      // not JSON, or JSON the decoder refuses
    keyNotFound,        // a required key is missing
    valueNotFound,      // a required value is null
    typeMismatch,       // a value of the wrong type
    invalidBoundingBox, // the area asked for is not four numbers that make a box on the globe
};

template <> struct ErrorReason<OverpassReason> { static constexpr auto domain = ErrorDomain::overpass; };

} // namespace lumivex
