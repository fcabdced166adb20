#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class MapViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
