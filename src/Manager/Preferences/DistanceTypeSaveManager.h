#pragma once

#include "DistanceTypeReadManager.h"

namespace lumivex {

class DistanceTypeSaveManager : public DistanceTypeReadManager {
  public:
    virtual void saveDistanceType(DistanceType type) = 0;
};

} // namespace lumivex
