#include "Manager/Sound/SoundManager.h"
#include "Platform/Audio/QtAudioSystem.h"
#include "Platform/Audio/SilentAudioSystem.h"
#include "Platform/Resources/ResourceBundle.h"

#include "Support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

using namespace lumivex;

namespace {

class SoundManagerTest : public lumivex::testing::VirtualClockTest {};

TEST_F(SoundManagerTest, TheAppShipsItsFindingSound) {
    const auto path = ResourceBundle::soundPath(QStringLiteral("findSound"), QStringLiteral("mp3"));
    ASSERT_TRUE(path.has_value());
    EXPECT_GT(QFileInfo(*path).size(), 1000);
    // The tick: a short uncompressed click, 16-bit mono.
    const auto tick = ResourceBundle::soundPath(QStringLiteral("tick"), QStringLiteral("wav"));
    ASSERT_TRUE(tick.has_value());
    QFile wav(*tick);
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE");
    EXPECT_GT(bytes.size(), 500);
    EXPECT_LT(bytes.size(), 10000);
    EXPECT_FALSE(ResourceBundle::soundPath(QStringLiteral("../findSound"), QStringLiteral("mp3")).has_value());
}

TEST_F(SoundManagerTest, StoppingNeedsNoOutputAndANewSoundReplacesTheOldOne) {
    auto audio = std::make_shared<SilentAudioSystem>(std::vector<AudioOutputDevice>{{"bt", "My Pod 2"}});
    SoundManager sound(audio, [] { return std::optional<QString>(QStringLiteral("/sounds/find.mp3")); });
    ASSERT_TRUE(sound.playSound(QStringLiteral("My Pod 2"), true).ok());
    const auto first = audio->lastRecord();
    EXPECT_TRUE(first->playing);
    ASSERT_TRUE(sound.playSound(QStringLiteral("My Pod 2"), true).ok());
    EXPECT_FALSE(first->playing);
    EXPECT_TRUE(sound.isPlaying());

    // The headset went away: stopping still silences the sound.
    audio->setOutputs({});
    audio->failPlayers(Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output")));
    EXPECT_TRUE(sound.playSound(std::nullopt, std::nullopt).ok());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(audio->last().playing);
}

// A tick that cannot be played says why once per tick and does not keep the manager from
// ticking once the output is back; the player is made once, not at every tick.
TEST_F(SoundManagerTest, TicksAreCountedAndAFailedTickIsReported) {
    auto audio = std::make_shared<SilentAudioSystem>();
    SoundManager sound(
        audio, [] { return std::optional<QString>(QStringLiteral("/sounds/find.mp3")); },
        [] { return std::optional<QString>(QStringLiteral("/sounds/tick.wav")); });
    audio->failPlayers(Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output")));
    const Status refused = sound.playTick();
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().is(AudioReason::noOutput));
    EXPECT_TRUE(
        console->contains(QStringLiteral("Error setting audio session or playing sound: There is no sound output")));
    EXPECT_EQ(audio->oneShotPlays(), 0);

    audio->failPlayers(std::nullopt);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sound.playTick().ok());
    EXPECT_EQ(audio->oneShotPlays(), 3);
    EXPECT_EQ(audio->oneShotFile(), "/sounds/tick.wav");
    // Ticking leaves the finding sound alone.
    EXPECT_FALSE(sound.isPlaying());

    SoundManager noFile(audio, {}, [] { return std::optional<QString>(); });
    const Status missing = noFile.playTick();
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().is(AudioReason::missingFile));
}

// The machine's own sound system: without a sound server (as here) or without the file,
// asking for the sound gives the console line and an error, never a crash.
TEST_F(SoundManagerTest, TheMachinesSoundFailsCleanly) {
    auto audio = std::make_shared<QtAudioSystem>();
    SoundManager missing(audio, [] { return std::optional<QString>(QStringLiteral("/nonexistent/findSound.mp3")); });
    const Status noFile = missing.playSound(QStringLiteral("My Pod 2"), true);
    ASSERT_FALSE(noFile.ok());
    EXPECT_TRUE(noFile.error().is(AudioReason::missingFile));
    EXPECT_TRUE(console->contains(QStringLiteral("Error setting audio session or playing sound: ")));
    SoundManager noTick(audio, {}, [] { return std::optional<QString>(QStringLiteral("/nonexistent/tick.wav")); });
    const Status noTickFile = noTick.playTick();
    ASSERT_FALSE(noTickFile.ok());
    EXPECT_TRUE(noTickFile.error().is(AudioReason::missingFile));

    SoundManager shipped(audio);
    const Status status = shipped.playSound(std::nullopt, true);
    if (audio->outputs().empty()) {
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.error().is(AudioReason::noOutput));
    }
    const Status ticked = shipped.playTick();
    if (audio->outputs().empty()) {
        ASSERT_FALSE(ticked.ok());
        EXPECT_TRUE(ticked.error().is(AudioReason::noOutput));
    }
    EXPECT_TRUE(shipped.playSound(std::nullopt, false).ok());
    EXPECT_FALSE(shipped.isPlaying());
}

} // namespace
