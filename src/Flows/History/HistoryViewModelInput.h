#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

class HistoryViewModelInput : public SceneViewLifecycleEvents {};

} // namespace lumivex
