#include "LanScanReason.h"

#include <cerrno>
#include <cstring>

namespace lumivex {

Error lanSocketError(const char* what, int errnoValue) {
    const bool refused = errnoValue == EPERM || errnoValue == EACCES;
    return Error::make(
        refused ? LanScanReason::permission : LanScanReason::socketError,
        refused ? QStringLiteral("The system does not allow this program to sweep the network.")
                : QStringLiteral("The network sweep could not start."),
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errnoValue))),
        errnoValue);
}

Error lanSweepStopped(const char* what, int errnoValue) {
    return Error::make(
        LanScanReason::socketError, QStringLiteral("The network sweep stopped."),
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errnoValue))),
        errnoValue);
}

QString notLocalNetworkConsoleLine() {
    return QStringLiteral("Сканирование невозможно: устройство не подключено к локальной сети.");
}

} // namespace lumivex
