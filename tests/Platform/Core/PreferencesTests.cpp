#include "Support/TestSupport.h"

#include <sys/stat.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lumivex;
using lumivex::testing::VirtualClockTest;

using PreferencesTest = VirtualClockTest;

TEST_F(PreferencesTest, UnwrittenKeysReadAsTypedDefaults) {
    EXPECT_FALSE(preferences().boolValue("onboarding"));
    EXPECT_EQ(preferences().integer("rateApp"), 0);
    EXPECT_FALSE(preferences().string("rate").has_value());
}

TEST_F(PreferencesTest, ValuesSurviveARelaunch) {
    preferences().set("onboarding", true);
    preferences().set("Distance", 1);
    preferences().set("rate", QStringLiteral("1"));
    relaunchPreferences();
    EXPECT_TRUE(preferences().boolValue("onboarding"));
    EXPECT_EQ(preferences().integer("Distance"), 1);
    EXPECT_EQ(preferences().string("rate"), QStringLiteral("1"));
}

TEST_F(PreferencesTest, CorruptFileGivesDefaultsAndIsKeptUntilTheNextWrite) {
    const QString path = preferences().filePath();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"onboarding\": tru");
    }
    relaunchPreferences();
    EXPECT_FALSE(preferences().boolValue("onboarding"));
    EXPECT_EQ(console->lines().size(), 1);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("{\"onboarding\": tru"));
    }
    preferences().set("rateApp", 1);
    relaunchPreferences();
    EXPECT_EQ(preferences().integer("rateApp"), 1);
}

// An unreadable file holds what the user had (the onboarding flag, the counters): it is moved
// aside before anything is written, never overwritten.
TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    const struct {
        const char* what;
        QByteArray bytes;
        PreferencesReason reason;
    } cases[] = {
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 18), PreferencesReason::damaged},
        {"truncated", "{\"onboarding\": true, \"rateApp\": 3, \"Dist", PreferencesReason::damaged},
        {"array", "[{\"onboarding\": true}]", PreferencesReason::notAnObject},
        {"oversized", "{\"onboarding\": true, \"pad\": \"" + QByteArray(Preferences::maxFileBytes, 'x') + "\"}",
         PreferencesReason::tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = preferences().filePath();
        const QDir folder = QFileInfo(path).dir();
        for (const QString& old : folder.entryList({QStringLiteral("preferences.json*")}, QDir::Files))
            QFile::remove(folder.filePath(old));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        console->clear();
        relaunchPreferences();
        ASSERT_FALSE(preferences().loadStatus());
        EXPECT_TRUE(preferences().loadStatus().error().is(c.reason));
        EXPECT_FALSE(preferences().boolValue("onboarding"));
        EXPECT_EQ(console->lines().size(), 1);

        // The launch counter is the first write of every start.
        preferences().set("rateApp", 1);
        const auto aside = preferences().keptAsidePath();
        ASSERT_TRUE(aside);
        EXPECT_TRUE(QFileInfo(*aside).fileName().startsWith(QStringLiteral("preferences.json.corrupt-")))
            << aside->toStdString();
        QFile kept(*aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        ASSERT_EQ(console->lines().size(), 2) << console->lines().join('\n').toStdString();
        EXPECT_TRUE(console->lines().at(1).contains(*aside));

        preferences().set("Distance", 1); // later writes move nothing again
        EXPECT_EQ(folder.entryList({QStringLiteral("preferences.json.corrupt-*")}, QDir::Files).size(), 1);
        relaunchPreferences();
        EXPECT_TRUE(preferences().loadStatus());
        EXPECT_EQ(preferences().integer("rateApp"), 1);
        EXPECT_EQ(preferences().integer("Distance"), 1);
    }
}

// A preferences file replaced by a device or a pipe (a link to /dev/zero, a FIFO) is refused
// at once, without reading on or waiting for a writer: the defaults are used, one line says
// why, and the first write moves the thing aside and writes a real file.
TEST_F(PreferencesTest, APreferencesFileThatIsNoFileIsRefusedAtOnce) {
    const QString path = preferences().filePath();
    const QDir folder = QFileInfo(path).dir();
    const struct {
        const char* what;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); },
         "character device"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, "named pipe"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& old : folder.entryList({QStringLiteral("preferences.json*")},
                                                   QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
            QFile::remove(folder.filePath(old));
            QDir(folder.filePath(old)).removeRecursively();
        }
        c.make();
        console->clear();
        relaunchPreferences();
        ASSERT_FALSE(preferences().loadStatus());
        EXPECT_TRUE(preferences().loadStatus().error().is(PreferencesReason::unreadable));
        EXPECT_FALSE(preferences().boolValue("onboarding"));
        ASSERT_EQ(console->lines().size(), 1);
        EXPECT_TRUE(console->lines()[0].contains(QString::fromLatin1(c.says))) << console->lines()[0].toStdString();

        preferences().set("rateApp", 2);
        relaunchPreferences();
        EXPECT_TRUE(preferences().loadStatus()) << console->lines().join('\n').toStdString();
        EXPECT_EQ(preferences().integer("rateApp"), 2);
    }
}
