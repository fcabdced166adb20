#pragma once

#include "ContentOption.h"

namespace lumivex {

// What the settings screen asks of its coordinator.
class SettingsViewModelDelegate {
  public:
    virtual ~SettingsViewModelDelegate() = default;
    virtual void perform(ContentOption option) = 0;
    virtual void closeSettings() = 0;
};

} // namespace lumivex
