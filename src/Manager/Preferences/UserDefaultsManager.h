#pragma once

#include "DistanceTypeSaveManager.h"

#include "Platform/Core/Preferences.h"

namespace lumivex {

class UserDefaultsManager final : public DistanceTypeSaveManager {
  public:
    explicit UserDefaultsManager(Preferences& defaults) : defaults(defaults) {}

    std::optional<DistanceType> readDistanceType() const override;
    void saveDistanceType(DistanceType type) override;

    Preferences& defaults;
};

} // namespace lumivex
