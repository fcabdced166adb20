#include "CameraVerdict.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace lumivex {

QString CameraReason::text() const {
    return english.contains(QLatin1String("%1")) ? english.arg(argument) : english;
}

QString CameraVerdict::scoreText(CameraScore score) {
    switch (score) {
    case CameraScore::likely:
        return QStringLiteral("likely camera");
    case CameraScore::possible:
        return QStringLiteral("possible camera");
    case CameraScore::noSign:
        break;
    }
    return QStringLiteral("no sign");
}

QString CameraVerdict::scoreCode(CameraScore score) {
    switch (score) {
    case CameraScore::likely:
        return QStringLiteral("likely");
    case CameraScore::possible:
        return QStringLiteral("possible");
    case CameraScore::noSign:
        break;
    }
    return QStringLiteral("none");
}

QStringList CameraVerdict::reasonTexts() const {
    QStringList texts;
    for (const CameraReason& reason : reasons)
        texts << reason.text();
    return texts;
}

QString CameraVerdict::storedText() const {
    QJsonArray stored;
    for (const CameraReason& reason : reasons)
        stored.append(QJsonObject{{QStringLiteral("code"), reason.code},
                                  {QStringLiteral("argument"), reason.argument},
                                  {QStringLiteral("english"), reason.english}});
    const QJsonObject verdict{{QStringLiteral("score"), scoreCode(score)}, {QStringLiteral("reasons"), stored}};
    return QString::fromUtf8(QJsonDocument(verdict).toJson(QJsonDocument::Compact));
}

std::optional<CameraVerdict> CameraVerdict::fromStoredText(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) return std::nullopt;
    const QJsonObject stored = document.object();
    CameraVerdict verdict;
    const QString code = stored.value(QStringLiteral("score")).toString();
    const auto scores = {CameraScore::noSign, CameraScore::possible, CameraScore::likely};
    const auto score = std::find_if(scores.begin(), scores.end(), [&](CameraScore s) { return scoreCode(s) == code; });
    if (score == scores.end()) return std::nullopt;
    verdict.score = *score;
    for (const QJsonValue& value : stored.value(QStringLiteral("reasons")).toArray()) {
        const QJsonObject reason = value.toObject();
        CameraReason read{reason.value(QStringLiteral("code")).toString(),
                          reason.value(QStringLiteral("argument")).toString(),
                          reason.value(QStringLiteral("english")).toString()};
        if (!read.code.isEmpty()) verdict.reasons.push_back(std::move(read));
    }
    return verdict;
}

} // namespace lumivex
