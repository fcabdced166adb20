#include "StoreError.h"

#include <QStringList>

namespace lumivex {

QString StoreError::userInfoDescription() const {
    QStringList parts;
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value().toString();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

StoreError StoreError::sqlite(int code, const QString& message, const QString& path) {
    StoreError error;
    error.description = message + QStringLiteral(" (SQLite error %1)").arg(code);
    error.userInfo.insert(QStringLiteral("sqliteCode"), code);
    if (!path.isEmpty()) error.userInfo.insert(QStringLiteral("path"), path);
    return error;
}

} // namespace lumivex
