#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class GuideViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void settingsTapped() = 0;
};

} // namespace lumivex
