#include "SchemeHandlerLookup.h"

#include "Platform/Core/LocalFile.h"

#include <QDir>
#include <QDirIterator>
#include <QTextStream>

namespace lumivex {

namespace {

QStringList dirsFromEnvironment(const char* homeVariable, const QString& homeFallback, const char* listVariable,
                                const QString& listFallback) {
    QStringList dirs;
    QString home = qEnvironmentVariable(homeVariable);
    if (home.isEmpty()) home = QDir::homePath() + homeFallback;
    dirs << home;
    QString list = qEnvironmentVariable(listVariable);
    if (list.isEmpty()) list = listFallback;
    for (const auto& dir : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << dir;
    return dirs;
}

// Whether a desktop-entry style file has, in one of `sections`, a key `key` with a non-empty
// value; with an empty key, whether a "MimeType=" line lists `type`.
bool fileDeclares(const QString& path, const QStringList& sections, const QString& type, bool asKey) {
    const auto content = LocalFile::read(path, 1 << 20);
    if (!content) return false;
    QTextStream in(*content);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        if (!sections.contains(section)) continue;
        const auto eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (asKey) {
            if (key == type && !value.remove(QLatin1Char(';')).trimmed().isEmpty()) return true;
        } else if (key == QLatin1String("MimeType")) {
            if (value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(type)) return true;
        }
    }
    return false;
}

} // namespace

SchemeHandlerLookup::SchemeHandlerLookup()
    : SchemeHandlerLookup(dirsFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS",
                                              QStringLiteral("/etc/xdg")),
                          dirsFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                              QStringLiteral("/usr/local/share:/usr/share"))) {}

SchemeHandlerLookup::SchemeHandlerLookup(QStringList configDirs, QStringList dataDirs)
    : configDirs_(std::move(configDirs)), dataDirs_(std::move(dataDirs)) {}

bool SchemeHandlerLookup::hasHandler(const QString& scheme) const {
    const QString type = QStringLiteral("x-scheme-handler/") + scheme;
    const QStringList associations{QStringLiteral("[Default Applications]"), QStringLiteral("[Added Associations]")};
    QStringList lists;
    for (const auto& dir : configDirs_)
        lists << dir + QStringLiteral("/mimeapps.list");
    for (const auto& dir : dataDirs_)
        lists << dir + QStringLiteral("/applications/mimeapps.list");
    for (const auto& list : lists)
        if (fileDeclares(list, associations, type, true)) return true;

    for (const auto& dir : dataDirs_) {
        const QString applications = dir + QStringLiteral("/applications");
        if (fileDeclares(applications + QStringLiteral("/mimeinfo.cache"), {QStringLiteral("[MIME Cache]")}, type,
                         true))
            return true;
        QDirIterator entries(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            if (fileDeclares(entries.next(), {QStringLiteral("[Desktop Entry]")}, type, false)) return true;
    }
    return false;
}

} // namespace lumivex
