#pragma once

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lumivex {

// Why something of the Bluetooth chain could not be used.
enum class BluetoothReason {
    scriptUnreadable,   // a simulated radio script cannot be read
    scriptInvalid,      // ... or says something the radio cannot play
    deviceKindsInvalid, // the table that tells trackers, cameras and audio devices apart is broken
};

template <> struct ErrorReason<BluetoothReason> { static constexpr auto domain = ErrorDomain::bluetooth; };

// The bytes of one of our JSON files (a radio script, a table), or `reason` naming the file.
// Only a regular file of at most `maxBytes` is read (LocalFile).
Result<QByteArray> readFileBytes(const QString& path, BluetoothReason reason, qint64 maxBytes);
// The JSON object in `json`, or `reason` naming `source` and where reading stopped.
Result<QJsonObject> readJsonObject(const QByteArray& json, const QString& source, BluetoothReason reason);

} // namespace lumivex
