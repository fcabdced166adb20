#include "Catalogue.h"

#include "UI/Localization/L10n.h"
#include "UI/Localization/StringTables.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <mutex>

namespace lumivex {

namespace {

struct State {
    std::mutex mutex;
    bool resolved = false;
    QString forced;
    QString language = QString::fromLatin1(Catalogue::developmentLanguage);
    std::shared_ptr<QTranslator> table;
};

State& state() {
    static State instance;
    return instance;
}

const QHash<QString, const char*>& englishByKey() {
    static const QHash<QString, const char*> map = [] {
        QHash<QString, const char*> result;
        for (const auto& entry : L10n::entries)
            result.insert(QString::fromUtf8(entry.key), entry.english);
        return result;
    }();
    return map;
}

QString normalised(QString tag) {
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    // POSIX locales carry an encoding or modifier ("de_DE.UTF-8@euro") that says nothing
    // about the language.
    const qsizetype cut = tag.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (cut >= 0) tag.truncate(cut);
    return tag;
}

// Called with the mutex held.
void resolve(State& s) {
    if (s.resolved) return;
    const QStringList shipped = Catalogue::shippedLanguages();
    const QStringList preferred = s.forced.isEmpty() ? QLocale::system().uiLanguages() : QStringList{s.forced};
    s.language = Catalogue::chooseLanguage(preferred, shipped);
    s.table = s.language == QLatin1String(Catalogue::developmentLanguage) ? nullptr : StringTables::table(s.language);
    if (!s.table) s.language = QString::fromLatin1(Catalogue::developmentLanguage);
    s.resolved = true;
}

} // namespace

QString Catalogue::chooseLanguage(const QStringList& preferred, const QStringList& shipped) {
    const QString development = QString::fromLatin1(developmentLanguage);
    auto shippedMatch = [&](const QString& tag) -> QString {
        if (tag.compare(development, Qt::CaseInsensitive) == 0) return development;
        for (const QString& language : shipped)
            if (language.compare(tag, Qt::CaseInsensitive) == 0) return language;
        return {};
    };
    for (const QString& raw : preferred) {
        const QString tag = normalised(raw);
        if (tag.isEmpty() || tag == QLatin1String("C") || tag == QLatin1String("POSIX")) continue;
        if (QString match = shippedMatch(tag); !match.isEmpty()) return match;
        const QString base = tag.section(QLatin1Char('_'), 0, 0);
        if (QString match = shippedMatch(base); !match.isEmpty()) return match;
    }
    return development;
}

QStringList Catalogue::shippedLanguages() {
    QStringList languages{QString::fromLatin1(developmentLanguage)};
    for (const QString& language : StringTables::languages())
        if (!languages.contains(language)) languages << language;
    return languages;
}

void Catalogue::setLanguage(const QString& language) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.forced = language;
    s.resolved = false;
}

QString Catalogue::language() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    resolve(s);
    return s.language;
}

QString Catalogue::text(const char* key, const char* english) {
    std::shared_ptr<QTranslator> table;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        resolve(s);
        table = s.table;
    }
    if (table) {
        QString translated = table->translate(tableName, key);
        if (!translated.isEmpty()) return translated;
    }
    return QString::fromUtf8(english);
}

QString Catalogue::plural(const char* key, const char* englishOne, const char* englishOther, int n) {
    std::shared_ptr<QTranslator> table;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        resolve(s);
        table = s.table;
    }
    QString chosen;
    if (table) chosen = table->translate(tableName, key, nullptr, n);
    if (chosen.isEmpty()) chosen = QString::fromUtf8(n == 1 ? englishOne : englishOther);
    return chosen.replace(QStringLiteral("%n"), QString::number(n));
}

QString Catalogue::text(const QString& key) {
    const auto& map = englishByKey();
    const auto found = map.constFind(key);
    const QByteArray utf8 = key.toUtf8();
    return text(utf8.constData(), found != map.constEnd() ? *found : utf8.constData());
}

bool Catalogue::contains(const QString& key) {
    return englishByKey().contains(key);
}

QString text(const char* key, const char* english) {
    return Catalogue::text(key, english);
}
QString text(const QString& key) {
    return Catalogue::text(key);
}

} // namespace lumivex
