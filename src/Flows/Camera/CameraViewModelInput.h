#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class CameraViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
