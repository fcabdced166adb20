#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class ScannerViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void settingsTapped() = 0;
    virtual void faqTapped() = 0;
};

} // namespace lumivex
