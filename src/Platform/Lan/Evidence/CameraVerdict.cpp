#include "CameraVerdict.h"

#include <QStringList>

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

} // namespace lumivex
