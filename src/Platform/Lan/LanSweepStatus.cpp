#include "LanSweepStatus.h"

namespace lumivex {

QString LanSweepStatus::clientIsolationNotice() {
    return QStringLiteral("Only the router answered: this network may hide its devices from each other, so a camera "
                          "on it would not be seen by this sweep. The Bluetooth scan and the camera view still work.");
}

} // namespace lumivex
