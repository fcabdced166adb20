#pragma once

#include "Camera.h"
#include "OverpassReason.h"
#include "OverpassResponse.h"

#include <string_view>
#include <vector>

namespace lumivex {

// A strict, single-pass decoder for Overpass JSON answers. The input must be one valid JSON
// document (RFC 8259, UTF-8, an optional byte-order mark): an object whose "elements" key
// holds an array of objects, each with an integral "id" that fits 64 bits, numeric "lat" and
// "lon", and optional "tags" (an object of strings, or null). Other keys are checked for
// syntax and otherwise ignored; a key given twice keeps its last value. An element whose
// "lat" is outside ±90 or whose "lon" is outside ±180 is invalid and left out. Nesting deeper than
// `maxDepth` and numbers that no double holds are refused. Memory use is linear in the input.
class OverpassDecoder {
  public:
    static constexpr int maxDepth = 512;

    // A fault is an Error with its OverpassReason, the platform's short text as the message
    // ("The data couldn’t be read because ..."), what was expected in the detail and the byte
    // offset where the fault was found as the number. The whole answer fails on the first fault.
    static Result<OverpassResponse> decode(std::string_view json);
    // Same as decode(json) followed by OverpassResponse::cameras(), with the same faults, but
    // without keeping tags other than "description".
    static Result<std::vector<Camera>> decodeCameras(std::string_view json);
};

} // namespace lumivex
