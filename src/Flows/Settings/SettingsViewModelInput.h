#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class SettingsViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void doneTapped() = 0;
};

} // namespace lumivex
