#include "OverpassDecodingError.h"

namespace lumivex {

std::string OverpassDecodingError::localizedDescription() const {
    switch (kind) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
        return "The data couldn’t be read because it is missing.";
    case Kind::dataCorrupted:
    case Kind::typeMismatch:
        break;
    }
    return "The data couldn’t be read because it isn’t in the correct format.";
}

std::string OverpassDecodingError::debugDescription() const {
    return localizedDescription() + " (" + reason + " at byte " + std::to_string(offset) + ")";
}

} // namespace lumivex
