#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class StartViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
