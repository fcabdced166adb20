#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumivex::paths {

namespace {
QString xdgDir(const char* variable, const QString& fallbackBelowHome) {
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + fallbackBelowHome;
    return QDir(base).filePath(QStringLiteral("lumivex"));
}
} // namespace

QString configDir() {
    return xdgDir("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}
QString dataDir() {
    return xdgDir("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}
QString cacheDir() {
    return xdgDir("XDG_CACHE_HOME", QStringLiteral("/.cache"));
}

QString resourcesDir() {
    const QString fromEnv = qEnvironmentVariable("LUMIVEX_RESOURCES");
    if (!fromEnv.isEmpty()) return fromEnv;
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lumivex");
        if (QFileInfo::exists(installed + QStringLiteral("/config/product.json"))) return QDir::cleanPath(installed);
    }
    return QStringLiteral(LUMIVEX_SOURCE_RESOURCES);
}

QString resource(const QString& relativePath) {
    return QDir(resourcesDir()).filePath(relativePath);
}

} // namespace lumivex::paths
