#include "AppPaths.h"

#include <QDir>
#include <QFile>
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

QString programDir() {
    static const QString dir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    return dir;
}

QString resourcesDir() {
    const QString fromEnv = qEnvironmentVariable("LUMIVEX_RESOURCES");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QDir::cleanPath(programDir() + QStringLiteral("/../share/lumivex"));
}

QString missingResourcesFolder() {
    const QString dir = resourcesDir();
    // The product settings are the one file every program of the app reads.
    if (QFileInfo(dir + QStringLiteral("/config/product.json")).isFile()) return {};
    return dir;
}

QString helperProgram(const QString& name) {
    return QDir::cleanPath(programDir() + QStringLiteral("/../libexec/lumivex/") + name);
}

QString pluginDir() {
    const QString fromEnv = qEnvironmentVariable("LUMIVEX_PLUGINS");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QDir::cleanPath(programDir() + QStringLiteral("/../lib/lumivex"));
}

QString resource(const QString& relativePath) {
    return QDir(resourcesDir()).filePath(relativePath);
}

} // namespace lumivex::paths
