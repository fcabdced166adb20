#pragma once

#include <optional>

namespace lumivex {

// The unit distances are shown in. The raw values are what the preferences store.
enum class DistanceType : int { meter = 0, feet = 1 };

inline std::optional<DistanceType> distanceTypeFromRaw(int raw) {
    switch (raw) {
    case 0:
        return DistanceType::meter;
    case 1:
        return DistanceType::feet;
    default:
        return std::nullopt;
    }
}

inline constexpr double feetPerMeter = 3.281;

} // namespace lumivex
