#pragma once

#include "OverpassTags.h"

#include <cstdint>
#include <optional>

namespace lumivex {

// One node of an Overpass answer. Absent and null "tags" both give no tags.
struct OverpassElement {
    std::int64_t id = 0;
    double lat = 0;
    double lon = 0;
    std::optional<OverpassTags> tags;

    friend bool operator==(const OverpassElement&, const OverpassElement&) = default;
};

} // namespace lumivex
