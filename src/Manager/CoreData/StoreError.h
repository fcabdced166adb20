#pragma once

#include <QString>
#include <QVariantMap>

namespace lumivex {

// A failure of the store: a sentence for the console plus the details (file, SQLite code)
// that the fatal message also carries.
struct StoreError {
    QString description;
    QVariantMap userInfo;

    // "{key: value, ...}" with the keys in sorted order.
    QString userInfoDescription() const;

    static StoreError sqlite(int code, const QString& message, const QString& path = {});
};

} // namespace lumivex
