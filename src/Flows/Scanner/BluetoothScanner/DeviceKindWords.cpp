#include "DeviceKindWords.h"

#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

namespace lumivex {

QString DeviceKindWords::kind(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::tracker:
        return L10n::evidenceBleKindTracker();
    case DeviceKind::camera:
        return L10n::evidenceBleKindCamera();
    case DeviceKind::audio:
        return L10n::evidenceBleKindAudio();
    case DeviceKind::unknown:
        break;
    }
    return L10n::evidenceBleKindUnknown();
}

QString DeviceKindWords::reason(const DeviceReason& reason) {
    const QString key = QStringLiteral("evidence.ble.") + reason.code;
    return Catalogue::contains(key) ? Catalogue::text(key) : reason.text;
}

QStringList DeviceKindWords::reasons(const DeviceVerdict& verdict) {
    QStringList words;
    for (const DeviceReason& r : verdict.reasons)
        words << reason(r);
    return words;
}

QString DeviceKindWords::shownKind(const Device& device) {
    if (!device.verdict || device.verdict->kind == DeviceKind::unknown) return {};
    return kind(device.verdict->kind);
}

} // namespace lumivex
