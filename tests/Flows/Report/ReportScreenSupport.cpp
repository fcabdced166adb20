#include "ReportScreenSupport.h"

#include <QFile>
#include <QJsonDocument>

namespace lumivex::testing {

QJsonObject readReportJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace lumivex::testing
