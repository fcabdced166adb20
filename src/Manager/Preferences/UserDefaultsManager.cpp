#include "UserDefaultsManager.h"

#include "PreferenceKeys.h"

namespace lumivex {

std::optional<DistanceType> UserDefaultsManager::readDistanceType() const {
    return distanceTypeFromRaw(defaults.integer(PreferenceKeys::distance));
}

void UserDefaultsManager::saveDistanceType(DistanceType type) {
    defaults.set(PreferenceKeys::distance, static_cast<int>(type));
}

} // namespace lumivex
