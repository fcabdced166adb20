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
};

} // namespace lumivex
