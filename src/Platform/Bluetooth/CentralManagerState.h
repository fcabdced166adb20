#pragma once

#include <QString>

namespace lumivex {

// The radio's state as the central manager reports it.
enum class CentralManagerState { unknown, resetting, unsupported, unauthorized, poweredOff, poweredOn };

QString toString(CentralManagerState state);

} // namespace lumivex
