#include "SaveWifi.h"

namespace lumivex {

const QString SaveWifi::wifiImage = QStringLiteral("History/wifi");

} // namespace lumivex
