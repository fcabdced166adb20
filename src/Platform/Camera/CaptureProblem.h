#pragma once

namespace lumivex {

// Why a source has no picture to give, for the line the camera tab shows in its place.
enum class CaptureProblem {
    none,
    noCamera,       // the machine has no camera
    fileUnreadable, // the video file is missing, unreadable or not a video
};

} // namespace lumivex
