#pragma once

#include "Platform/Lan/Evidence/CameraVerdict.h"

#include <QString>
#include <QStringList>

namespace lumivex {

// A camera verdict in the user's language, for the Wi-Fi list's camera mark and the host
// details: the catalogue's words for the score and for each reason by its code. A reason the
// catalogue does not know yet (a rule newly added to the rules file) keeps the rules' English.
class EvidenceWords {
  public:
    static QString score(CameraScore score);
    static QString reason(const CameraReason& reason);
    static QStringList reasons(const CameraVerdict& verdict);
    // The words of a host's camera mark ("likely camera"): empty without a verdict, and for
    // one that found no sign.
    static QString mark(const CameraVerdict* verdict);
};

} // namespace lumivex
