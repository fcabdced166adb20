#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class OnboardingViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void finish() = 0;
};

} // namespace lumivex
