#pragma once

#include <cstddef>
#include <string>

namespace lumivex {

// Why an answer could not be decoded. The whole answer fails on the first fault.
struct OverpassDecodingError {
    enum class Kind {
        dataCorrupted, // not JSON, or JSON we refuse (too deep, a number no double holds)
        keyNotFound,   // a required key is missing
        valueNotFound, // a required value is null
        typeMismatch,  // a value of the wrong type
    };
    Kind kind = Kind::dataCorrupted;
    std::size_t offset = 0; // byte offset in the answer where the fault was found
    std::string reason;     // for developers: what was expected there

    // The short text shown in logs, in the platform's words.
    std::string localizedDescription() const;
    // The short text with the reason and the offset.
    std::string debugDescription() const;
};

} // namespace lumivex
