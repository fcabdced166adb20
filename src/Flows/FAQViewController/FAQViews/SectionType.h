#pragma once

#include "CameraDetectionOption.h"

#include <variant>
#include <vector>

namespace lumivex {

// A section of the camera detection panel: the introduction, or a run of numbered steps.
struct CameraDetectionIntro {};
using HowToUseSteps = std::vector<CameraDetectionOption>;
using SectionType = std::variant<HowToUseSteps, CameraDetectionIntro>;

} // namespace lumivex
