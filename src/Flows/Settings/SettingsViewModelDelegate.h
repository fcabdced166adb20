#pragma once

namespace lumivex {

class SettingsViewModelDelegate {
  public:
    virtual ~SettingsViewModelDelegate() = default;
    virtual void closeSettings() = 0;
};

} // namespace lumivex
