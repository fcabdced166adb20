#pragma once

#include <QString>
#include <QStringList>

namespace lumivex {

// Looks texts up by key in the string table "Localizable" of the user's language. Every
// caller brings the English text with the key (the accessors in L10n.h do), so a lookup
// never fails: a language the app does not ship, or a key its table lacks, gives English.
class Catalogue {
  public:
    static constexpr const char* tableName = "Localizable";
    static constexpr const char* developmentLanguage = "en";

    static QString text(const char* key, const char* english);
    // For keys held as data: the English text is taken from the catalogue, and a key the
    // catalogue does not know comes back as itself.
    static QString text(const QString& key);
    // A text with a count in it, in the plural form the language gives that count: the
    // table's numerus forms (Qt's plural rules of the table's language), or, in English, the
    // one form for 1 and the other for any other count. "%n" in it becomes the count.
    static QString plural(const char* key, const char* englishOne, const char* englishOther, int n);
    static bool contains(const QString& key);

    // Forces a language ("de", "de_DE", "fr", ...) for every later lookup, as a command-line
    // option or a test would; an empty string goes back to the user's own preference.
    // Views built before the change keep their texts.
    static void setLanguage(const QString& language);
    // The language the texts come from: the development language or a shipped one.
    static QString language();
    // The development language first, then every language with a table.
    static QStringList shippedLanguages();

    // The first of the user's preferred languages (BCP 47 or POSIX style, most wanted
    // first) that the app ships, trying the base language ("de" for "de-AT") after the full
    // name; the development language when none matches.
    static QString chooseLanguage(const QStringList& preferred, const QStringList& shipped);
};

// Shorthands for the lookups above.
QString text(const char* key, const char* english);
QString text(const QString& key);

} // namespace lumivex
