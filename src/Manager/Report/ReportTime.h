#pragma once

#include "Manager/CoreData/ScanPlace.h"

#include <QDateTime>

#include <optional>

namespace lumivex {

// A stored date in the time zone the scan was made in: its IANA zone, else its offset, else
// (a scan stored before it kept either) this computer's zone.
QDateTime inScanZone(const QDateTime& date, const std::optional<ScanContext>& context);
// Whether inScanZone() knew the scan's own zone.
bool knowsScanZone(const std::optional<ScanContext>& context);

} // namespace lumivex
