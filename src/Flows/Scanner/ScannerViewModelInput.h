#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class ScannerViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
