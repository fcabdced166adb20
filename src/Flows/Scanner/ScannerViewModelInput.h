#pragma once

#include "Platform/UI/SceneViewLifecycleEvents.h"

namespace lumivex {

// What the launch counter asks of the scanner home screen when it loads.
enum class RatingPrompt {
    none,          // not the second start
    ratingDialog,  // the app's own like/dislike card ("rate" is "1")
    reviewRequest, // the platform's review request
};

// What the scanner home screen asks of its view model: the way to each scan and to the
// settings and FAQ (all through the coordinator), and whether to ask for a rating.
class ScannerViewModelInput : public SceneViewLifecycleEvents {
  public:
    virtual void showBluetoothScanner() = 0;
    virtual void showWiFiScanner() = 0;
    virtual void showSettings() = 0;
    virtual void showFAQ() = 0;
    // Read once, when the screen loads.
    virtual RatingPrompt ratingPrompt() const = 0;
};

} // namespace lumivex
