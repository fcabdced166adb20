#pragma once

#include "CaptureSource.h"

#include <QString>

#include <memory>

namespace lumivex {

// Makes the camera tab's source from the app's camera option: empty for the machine's
// camera, "pattern[:options]" for the test pattern, anything else is a video file's path.
class CaptureSourceFactory {
  public:
    static std::unique_ptr<CaptureSource> make(const QString& option);
    // The source the app was started with: the option set here, else the product setting
    // "camera" (the app's --camera option), else $LUMIVEX_CAMERA.
    static std::unique_ptr<CaptureSource> makeConfigured() { return make(configuredOption()); }

    static void setConfiguredOption(const QString& option);
    static QString configuredOption();
};

} // namespace lumivex
