#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class FAQViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
