#include "DeviceVerdict.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumivex {

QString toString(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::audio:
        return QStringLiteral("audio");
    case DeviceKind::camera:
        return QStringLiteral("camera");
    case DeviceKind::tracker:
        return QStringLiteral("tracker");
    case DeviceKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<DeviceKind> deviceKindFromString(const QString& text) {
    for (DeviceKind kind : {DeviceKind::unknown, DeviceKind::audio, DeviceKind::camera, DeviceKind::tracker})
        if (toString(kind) == text) return kind;
    return std::nullopt;
}

QString DeviceVerdict::storedText() const {
    QJsonArray stored;
    for (const DeviceReason& reason : reasons)
        stored.append(QJsonObject{{QStringLiteral("code"), reason.code}, {QStringLiteral("text"), reason.text}});
    const QJsonObject verdict{{QStringLiteral("kind"), toString(kind)}, {QStringLiteral("reasons"), stored}};
    return QString::fromUtf8(QJsonDocument(verdict).toJson(QJsonDocument::Compact));
}

std::optional<DeviceVerdict> DeviceVerdict::fromStoredText(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) return std::nullopt;
    const QJsonObject stored = document.object();
    const auto kind = deviceKindFromString(stored.value(QStringLiteral("kind")).toString());
    if (!kind) return std::nullopt;
    DeviceVerdict verdict;
    verdict.kind = *kind;
    for (const QJsonValue& value : stored.value(QStringLiteral("reasons")).toArray()) {
        const QJsonObject reason = value.toObject();
        DeviceReason read{reason.value(QStringLiteral("code")).toString(),
                          reason.value(QStringLiteral("text")).toString()};
        if (!read.code.isEmpty()) verdict.reasons.push_back(std::move(read));
    }
    return verdict;
}

} // namespace lumivex
