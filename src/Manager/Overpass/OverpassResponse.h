#pragma once

#include "Camera.h"
#include "OverpassElement.h"

#include <vector>

namespace lumivex {

// A decoded Overpass answer: its elements in answer order.
struct OverpassResponse {
    std::vector<OverpassElement> elements;

    // The cameras of the answer: every element that has tags, in answer order, described
    // by its "description" tag if it has one.
    std::vector<Camera> cameras() const;

    friend bool operator==(const OverpassResponse&, const OverpassResponse&) = default;
};

} // namespace lumivex
