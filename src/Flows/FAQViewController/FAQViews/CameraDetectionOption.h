#pragma once

#include <QString>

namespace lumivex {

// The numbered steps of the camera (lens) detection.
enum class CameraDetectionOption { first, second };

QString number(CameraDetectionOption option);
QString title(CameraDetectionOption option);
QString stepText(CameraDetectionOption option);

} // namespace lumivex
