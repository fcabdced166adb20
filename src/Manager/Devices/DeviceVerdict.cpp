#include "DeviceVerdict.h"

namespace lumivex {

QString toString(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::audio:
        return QStringLiteral("audio");
    case DeviceKind::camera:
        return QStringLiteral("camera");
    case DeviceKind::tracker:
        return QStringLiteral("tracker");
    case DeviceKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace lumivex
