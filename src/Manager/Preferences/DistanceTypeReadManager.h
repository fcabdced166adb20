#pragma once

#include "DistanceType.h"

#include <optional>

namespace lumivex {

class DistanceTypeReadManager {
  public:
    virtual ~DistanceTypeReadManager() = default;
    // The stored unit; none when the stored number is neither 0 nor 1; metres when unset.
    virtual std::optional<DistanceType> readDistanceType() const = 0;
};

} // namespace lumivex
