#pragma once

#include <QJsonObject>
#include <QString>

namespace lumivex::testing {

// A report's JSON file, parsed (empty when it is missing or not JSON).
QJsonObject readReportJson(const QString& path);

} // namespace lumivex::testing
