#include "BluetoothError.h"

#include <QFile>
#include <QJsonDocument>

namespace lumivex {

Result<QByteArray> readFileBytes(const QString& path, BluetoothReason reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error::make(reason, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

Result<QJsonObject> readJsonObject(const QByteArray& json, const QString& source, BluetoothReason reason) {
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Error::make(reason, QStringLiteral("%1: not valid JSON: %2").arg(source, parseError.errorString()),
                           QStringLiteral("at byte %1").arg(parseError.offset));
    if (!doc.isObject()) return Error::make(reason, QStringLiteral("%1: must be a JSON object").arg(source));
    return doc.object();
}

} // namespace lumivex
