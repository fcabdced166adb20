#include "HistoryDateLabel.h"

#include <cstdio>
#include <ctime>

namespace lumivex {

// The C library's conversion: the same zone rules as QDateTime's local time, at a small
// part of the cost (a history of 100,000 records formats a label per distinct date).
QString historyDateLabel(std::int64_t msecsSinceEpoch) {
    std::int64_t seconds = msecsSinceEpoch / 1000;
    if (msecsSinceEpoch % 1000 < 0) --seconds; // floor for dates before 1970
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%02d.%02d.%04d    %02d:%02d", local.tm_mday, local.tm_mon + 1,
                                local.tm_year + 1900, local.tm_hour, local.tm_min);
    return QString::fromLatin1(text, n);
}

QString historyDateLabel(const QDateTime& date) {
    if (!date.isValid()) return {};
    return historyDateLabel(std::int64_t(date.toMSecsSinceEpoch()));
}

void refreshHistoryTimeZone() {
    tzset();
}

} // namespace lumivex
