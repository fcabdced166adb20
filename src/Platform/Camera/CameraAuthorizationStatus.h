#pragma once

namespace lumivex {

// Whether the app may use the camera. Linux has no prompt: a camera device that exists but
// cannot be opened for lack of permission is `denied`; a machine without a camera is
// `authorized` (there is simply nothing to show).
enum class CameraAuthorizationStatus { notDetermined, restricted, denied, authorized };

} // namespace lumivex
