#pragma once

#include "CameraAuthorizationStatus.h"

#include <QString>
#include <QStringList>

namespace lumivex {

// Linux asks no question before an app uses the camera: access is decided by the device
// node's permissions. A node that exists but refuses us counts as denied.
class VideoDeviceAccess {
  public:
    // Status for one device node (a path such as "/dev/video0"). A node that is busy or gone
    // is not a permission problem and counts as authorised.
    static CameraAuthorizationStatus statusOf(const QString& devicePath);
    // Status over the given nodes, or every /dev/video* node when none are given: denied when
    // any refuses us, authorised otherwise (also when there is none at all).
    static CameraAuthorizationStatus statusOfAll(const QStringList& devicePaths = {});
    static QStringList videoDeviceNodes();
};

} // namespace lumivex
