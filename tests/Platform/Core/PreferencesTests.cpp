#include "Support/TestSupport.h"

#include <QFile>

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
