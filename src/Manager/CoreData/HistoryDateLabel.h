#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace lumivex {

// The history's label for a moment: "dd.MM.yyyy    HH:mm" (four spaces) in the current
// time zone. Minute resolution: it is also the key that groups records into scans.
QString historyDateLabel(const QDateTime& date);
QString historyDateLabel(std::int64_t msecsSinceEpoch);

// Reads the time zone again (after a change of TZ); the labels otherwise use the zone in
// force at the last call.
void refreshHistoryTimeZone();

} // namespace lumivex
