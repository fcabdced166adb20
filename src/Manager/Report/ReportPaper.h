#pragma once

#include <QLocale>
#include <QPageSize>

namespace lumivex {

enum class ReportPaper { a4, letter };

QPageSize pageSizeOf(ReportPaper paper);

// The paper the user prints on: the locale's paper setting (LC_PAPER) where the system has
// one, else Letter in the territories that use it (the Americas' Letter countries and the
// Philippines) and A4 everywhere else.
ReportPaper paperForLocale();
// The same for a locale's territory alone.
ReportPaper paperForTerritory(QLocale::Territory territory);

} // namespace lumivex
