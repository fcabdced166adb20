#pragma once

namespace lumivex {

// Where the rating dialog was opened from: "Yes" opens the store's review page from the
// settings, and asks for the platform's review prompt from the scanner home screen.
enum class AlertSource { settings, homeScreen };

} // namespace lumivex
