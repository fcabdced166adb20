#include "SystemInfo.h"

#include "Platform/Desktop/DeviceModelName.h"

#include <QSysInfo>

namespace lumivex {

SystemInfo SystemInfo::current() {
    return {QSysInfo::prettyProductName(), deviceModelName(), QStringLiteral(LUMIVEX_VERSION),
            QStringLiteral(LUMIVEX_BUILD_NUMBER)};
}

} // namespace lumivex
