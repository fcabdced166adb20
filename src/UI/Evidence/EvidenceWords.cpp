#include "EvidenceWords.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString EvidenceWords::score(CameraScore score) {
    switch (score) {
    case CameraScore::likely:
        return L10n::evidenceScoreLikely();
    case CameraScore::possible:
        return L10n::evidenceScorePossible();
    case CameraScore::noSign:
        break;
    }
    return L10n::evidenceScoreNone();
}

QString EvidenceWords::reason(const CameraReason& reason) {
    const QString key = QStringLiteral("evidence.reason.") + reason.code;
    if (!Catalogue::contains(key)) return reason.text();
    const QString words = Catalogue::text(key);
    return words.contains(QLatin1String("%1")) ? words.arg(reason.argument) : words;
}

QStringList EvidenceWords::reasons(const CameraVerdict& verdict) {
    QStringList words;
    for (const CameraReason& r : verdict.reasons)
        words << reason(r);
    return words;
}

QString EvidenceWords::mark(const CameraVerdict* verdict) {
    return verdict && verdict->score != CameraScore::noSign ? score(verdict->score) : QString();
}

} // namespace lumivex
