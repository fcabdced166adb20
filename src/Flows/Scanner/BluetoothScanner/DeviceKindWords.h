#pragma once

#include "Manager/Devices/Device.h"
#include "Manager/Devices/DeviceVerdict.h"

#include <QString>
#include <QStringList>

namespace lumivex {

// What a Bluetooth device probably is, in the user's language, for the scan list and the
// finder: the catalogue's words for its kind and for each reason by its code. A reason the
// catalogue does not know yet (a rule newly added to the kinds table) keeps the table's English.
class DeviceKindWords {
  public:
    static QString kind(DeviceKind kind);
    static QString reason(const DeviceReason& reason);
    static QStringList reasons(const DeviceVerdict& verdict);
    // The kind worth showing beside a device: empty while nothing tells what it is.
    static QString shownKind(const Device& device);
};

} // namespace lumivex
