#include "ReportPaper.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <langinfo.h>

namespace lumivex {

QPageSize pageSizeOf(ReportPaper paper) {
    return QPageSize(paper == ReportPaper::letter ? QPageSize::Letter : QPageSize::A4);
}

ReportPaper paperForTerritory(QLocale::Territory territory) {
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Guatemala:
    case QLocale::CostaRica:
    case QLocale::Panama:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Nicaragua:
        return ReportPaper::letter;
    default:
        return ReportPaper::a4;
    }
}

ReportPaper paperForLocale() {
#ifdef _NL_PAPER_HEIGHT
    // glibc keeps the paper of LC_PAPER (set from the environment when Qt starts) in mm.
    const char* name = std::setlocale(LC_PAPER, nullptr);
    const bool neutral =
        !name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0;
    if (!neutral) {
        const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
        if (height == 279) return ReportPaper::letter;
        if (height == 297) return ReportPaper::a4;
    }
#endif
    return paperForTerritory(QLocale::system().territory());
}

} // namespace lumivex
