#include "Platform/Core/AppPaths.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {
class CatalogueTest : public ::testing::Test {
  protected:
    void TearDown() override { Catalogue::setLanguage(QString()); }
};
} // namespace

TEST_F(CatalogueTest, ShippedTranslationWithPerKeyFallbackToEnglish) {
    Catalogue::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(Catalogue::language(), QStringLiteral("de"));
    EXPECT_EQ(L10n::tabBarScan(), QStringLiteral("Scannen"));
    EXPECT_EQ(L10n::actionContinue(), QStringLiteral("Weiter"));
    EXPECT_EQ(text(QStringLiteral("tabBar.map")), QStringLiteral("Karte"));
    // Line breaks and lines of spaces survive the translation tool chain.
    EXPECT_TRUE(L10n::guideMirrorDescription().endsWith(QStringLiteral(".\n \n \n \n\n")));
    EXPECT_EQ(L10n::faqLumivexAppGuide(), QStringLiteral("Lumivex-App-Anleitung"));
}

TEST_F(CatalogueTest, CountsTakeTheLanguagesPluralForm) {
    const struct {
        const char* language;
        int count;
        const char* expected;
    } cases[] = {
        {"en", 0, "Mon: 0 devices, 0 suspicious"},      {"en", 1, "Mon: 1 device, 0 suspicious"},
        {"en", 2, "Mon: 2 devices, 0 suspicious"},      {"en", 21, "Mon: 21 devices, 0 suspicious"},
        {"de", 0, "Mon: 0 Geräte, davon 0 verdächtig"}, {"de", 1, "Mon: 1 Gerät, davon 0 verdächtig"},
        {"de", 2, "Mon: 2 Geräte, davon 0 verdächtig"}, {"fr", 1, "Mon: 1 device, 0 suspicious"},
    };
    for (const auto& c : cases) {
        Catalogue::setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(L10n::historyRowAccessible(c.count).arg(QStringLiteral("Mon")).arg(0), QString::fromUtf8(c.expected))
            << c.language << " " << c.count;
    }
    // The other placeholders are left for the caller, also where a name brings its own "%n".
    Catalogue::setLanguage(QStringLiteral("de"));
    EXPECT_EQ(L10n::watchAlertBody(1).arg(QStringLiteral("Tag %n"), QStringLiteral("9:00"), QStringLiteral("A")),
              QStringLiteral("Tag %n, getrennt von seinem Besitzer, seit 9:00 an 1 Ort gehört: A."));
}

TEST_F(CatalogueTest, UnshippedLanguageShowsEveryDefault) {
    Catalogue::setLanguage(QStringLiteral("fr_FR"));
    EXPECT_EQ(Catalogue::language(), QStringLiteral("en"));
    for (const auto& entry : L10n::entries)
        EXPECT_EQ(Catalogue::text(QString::fromUtf8(entry.key)), QString::fromUtf8(entry.english)) << entry.key;
    EXPECT_EQ(L10n::mailTitle(), QStringLiteral("Lumivex \u2014 User Question"));
    EXPECT_EQ(text(QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
}

TEST_F(CatalogueTest, LanguageChoiceFollowsThePreferredOrder) {
    const QStringList shipped{QStringLiteral("en"), QStringLiteral("de")};
    const struct {
        QStringList preferred;
        const char* expected;
    } cases[] = {
        {{"de-AT", "en-US"}, "de"},
        {{"fr-FR", "de"}, "de"},
        {{"en-GB", "de-DE"}, "en"},
        {{"de_DE.UTF-8"}, "de"},
        {{"fr", "ja"}, "en"},
        {{"C"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Catalogue::chooseLanguage(c.preferred, shipped), QString::fromLatin1(c.expected))
            << c.preferred.join(',').toStdString();
}

TEST_F(CatalogueTest, KeysAreUniqueAndEveryTranslatedKeyExists) {
    QSet<QString> keys;
    for (const auto& entry : L10n::entries) {
        const QString key = QString::fromUtf8(entry.key);
        EXPECT_FALSE(keys.contains(key)) << entry.key;
        keys.insert(key);
    }
    EXPECT_EQ(qsizetype(keys.size()), qsizetype(L10n::entryCount));

    // A mistyped key in a table would never be looked up and hide behind the fallback.
    int sources = 0;
    const QDir tables(paths::resource(QStringLiteral("translations/de")));
    const auto files = tables.entryList({QStringLiteral("*.ts")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const auto& name : files) {
        QFile table(tables.filePath(name));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&table);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                const QString key = xml.readElementText();
                EXPECT_TRUE(Catalogue::contains(key)) << name.toStdString() << ": " << key.toStdString();
                ++sources;
            }
        }
        EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    EXPECT_GT(sources, 0);
}
