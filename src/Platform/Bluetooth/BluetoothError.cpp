#include "BluetoothError.h"

#include "Platform/Core/LocalFile.h"

#include <QJsonDocument>

namespace lumivex {

Result<QByteArray> readFileBytes(const QString& path, BluetoothReason reason, qint64 maxBytes) {
    auto bytes = LocalFile::read(path, maxBytes);
    if (!bytes) return Error::make(reason, bytes.error().message, bytes.error().detail);
    return std::move(*bytes);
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
