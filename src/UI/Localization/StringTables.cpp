#include "StringTables.h"

#include "Platform/Core/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace lumivex {

namespace {

const QString tablePrefix = QStringLiteral("Localizable_");

QStringList tableFolders() {
    return {paths::resource(QStringLiteral("translations")), QStringLiteral(":/lumivex/translations")};
}

} // namespace

QStringList StringTables::languages() {
    QStringList languages;
    for (const QString& folder : tableFolders()) {
        const auto entries = QDir(folder).entryList({tablePrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
        for (const QString& entry : entries) {
            const QString language = entry.mid(tablePrefix.size()).chopped(3);
            if (!language.isEmpty() && !languages.contains(language)) languages << language;
        }
    }
    return languages;
}

std::shared_ptr<QTranslator> StringTables::table(const QString& language) {
    // A language code names a file: letters and underscores only, nothing that climbs out.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]{2,8})*$"));
    if (!code.match(language).hasMatch()) return nullptr;
    for (const QString& folder : tableFolders()) {
        const QString path = folder + QLatin1Char('/') + tablePrefix + language + QStringLiteral(".qm");
        if (!QFileInfo::exists(path)) continue;
        auto table = std::make_shared<QTranslator>();
        if (table->load(path)) return table;
    }
    return nullptr;
}

} // namespace lumivex
