#include "CentralManagerState.h"

namespace lumivex {

QString toString(CentralManagerState state) {
    switch (state) {
    case CentralManagerState::unknown:
        return QStringLiteral("unknown");
    case CentralManagerState::resetting:
        return QStringLiteral("resetting");
    case CentralManagerState::unsupported:
        return QStringLiteral("unsupported");
    case CentralManagerState::unauthorized:
        return QStringLiteral("unauthorized");
    case CentralManagerState::poweredOff:
        return QStringLiteral("poweredOff");
    case CentralManagerState::poweredOn:
        return QStringLiteral("poweredOn");
    }
    return QStringLiteral("unknown");
}

} // namespace lumivex
