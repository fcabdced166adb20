#include "ReportTime.h"

#include <QTimeZone>

namespace lumivex {

QDateTime inScanZone(const QDateTime& date, const std::optional<ScanContext>& context) {
    if (context && !context->timeZone.isEmpty()) {
        const QTimeZone zone(context->timeZone.toUtf8());
        // The zone's rules here may differ from the scanning machine's: its offset then wins.
        if (zone.isValid() && (!context->utcOffsetSeconds || zone.offsetFromUtc(date) == *context->utcOffsetSeconds))
            return date.toTimeZone(zone);
    }
    if (context && context->utcOffsetSeconds) return date.toOffsetFromUtc(*context->utcOffsetSeconds);
    return date.toLocalTime();
}

bool knowsScanZone(const std::optional<ScanContext>& context) {
    return context && (!context->timeZone.isEmpty() || context->utcOffsetSeconds);
}

} // namespace lumivex
