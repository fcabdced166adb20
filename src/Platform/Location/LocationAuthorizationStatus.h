#pragma once

namespace lumivex {

// Whether the app may read the position.
enum class LocationAuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

} // namespace lumivex
