#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumivex {

// One public surveillance camera from OpenStreetMap. The id alone is its identity.
struct Camera {
    std::int64_t id = 0;
    double latitude = 0;
    double longitude = 0;
    std::optional<std::string> description; // UTF-8

    friend bool operator==(const Camera&, const Camera&) = default;
};

} // namespace lumivex
