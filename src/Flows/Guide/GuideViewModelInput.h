#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class GuideViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
