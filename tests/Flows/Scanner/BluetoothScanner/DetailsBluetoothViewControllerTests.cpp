#include "BluetoothScreenFixture.h"
#include "Support/Press.h"

#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Manager/Sound/SoundManager.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Localization/Catalogue.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace lumivex;
using lumivex::testing::BluetoothScreenFixture;
using lumivex::testing::press;
using lumivex::testing::pressWithKey;

namespace {

double relativeLuminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

class FinderTest : public BluetoothScreenFixture {
  protected:
    // The finder for one device, pushed over a list screen in the first tab.
    DetailsBluetoothViewController* showFinder(std::optional<QString> name, std::optional<int> rssi = -70,
                                               bool tracking = false) {
        QFile sound(*soundFile);
        EXPECT_TRUE(sound.open(QIODevice::WriteOnly));
        sound.write("ID3");
        sound.close();
        finder = new DetailsBluetoothViewController(*deviceManager,
                                                    std::make_unique<SoundManager>(audio, [this] { return soundFile; }),
                                                    *clock, AlertManager::shared());
        finder->setDeviceModel(std::make_shared<DetailsBLEModel>(std::make_shared<Device>(id, name, rssi), tracking));
        finder->setPreferences(&preferences());
        pushInATab(finder, true);
        return finder;
    }
    std::vector<QUuid> trackedIds() {
        std::vector<QUuid> ids;
        for (const auto& d : repository->fetchAll())
            ids.push_back(d->id);
        return ids;
    }
    // Taps the sound button and answers the volume warning with its first (Ok) or second
    // (Cancel) button.
    void tapSound(bool answerOk) {
        ASSERT_TRUE(press(finder->soundButton()));
        auto* warning = alertOver(finder);
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->alertTitle(), "High Volume Warning");
        EXPECT_EQ(warning->message(), "A loud sound will be played, which may cause hearing damage");
        ASSERT_TRUE(press(warning->buttons()[answerOk ? 0 : 1]));
        clock->runPending();
    }

    const QUuid id = QUuid::fromString(QStringLiteral("{dddd0000-0000-0000-0000-000000000004}"));
    DetailsBluetoothViewController* finder = nullptr;
};

TEST_F(FinderTest, ProximityStepsFollowTheSignalStrength) {
    const std::pair<int, const char*> cases[] = {
        {-90, "0%"},       {-89, "25%"},      {-75, "25%"},       {-74, "50%"},        {-65, "50%"},
        {-64, "75%"},      {-50, "75%"},      {-49, "100%"},      {-1, "100%"},        {0, "Searching"},
        {50, "Searching"}, {51, "Searching"}, {127, "Searching"}, {-101, "Searching"},
    };
    for (const auto& [rssi, text] : cases)
        EXPECT_EQ(ProximityStep::forSignalStrength(rssi).text, QString::fromLatin1(text)) << rssi;
    EXPECT_EQ(ProximityStep::forSignalStrength(-60).scale, 0.85);
    EXPECT_EQ(ProximityStep::forSignalStrength(127).scale, ProximityStep::initialScale);
}

// From 1.5 s far away to 0.15 s very close, by the same ratio for every dB in between.
TEST_F(FinderTest, TheTickIntervalShortensAsTheSignalStrengthens) {
    const std::pair<double, double> cases[] = {
        {-127, 1.5},   {-95, 1.5},    {-90, 1.1915}, {-80, 0.7518}, {-70, 0.4743},
        {-60, 0.2993}, {-50, 0.1888}, {-45, 0.15},   {-30, 0.15},   {-1, 0.15},
    };
    for (const auto& [level, interval] : cases)
        EXPECT_NEAR(ProximityTicker::intervalFor(level), interval, 5e-4) << level;
    EXPECT_EQ(ProximityTicker::intervalFor(std::nan("")), 1.5);
    // Every step closer ticks faster inside the range, never slower outside it.
    for (double level = -110; level < 0; level += 0.5) {
        const double here = ProximityTicker::intervalFor(level), closer = ProximityTicker::intervalFor(level + 0.5);
        if (level >= ProximityTicker::farLevel && level < ProximityTicker::nearLevel)
            EXPECT_LT(closer, here) << level;
        else
            EXPECT_LE(closer, here) << level;
    }
}

TEST_F(FinderTest, TheCircleGrowsOverThreeSecondsTowardsTheNewestStep) {
    showFinder(QStringLiteral("ESP32-CAM"));
    // Not heard since the finder restarted scanning: the first step and the small circle.
    EXPECT_EQ(finder->precentLabel()->text(), "0%");
    EXPECT_EQ(finder->circleScale(), ProximityStep::initialScale);
    EXPECT_TRUE(radio->isScanning());

    hear(id, QStringLiteral("ESP32-CAM"), -70);
    EXPECT_EQ(finder->precentLabel()->text(), "50%"); // at once
    advance(1.5);
    const double halfway = finder->circleScale();
    EXPECT_GT(halfway, 0.4);
    EXPECT_LT(halfway, 0.7);
    hear(id, QStringLiteral("ESP32-CAM"), -68); // the same step keeps its move
    advance(1.6);
    EXPECT_DOUBLE_EQ(finder->circleScale(), 0.70);
    const int small = finder->circleImage()->width();

    hear(id, QStringLiteral("ESP32-CAM"), -40);
    EXPECT_EQ(finder->precentLabel()->text(), "100%");
    advance(0.1);
    EXPECT_GT(finder->circleScale(), 0.70); // from where it stood, not from the start
    advance(3.0);
    EXPECT_DOUBLE_EQ(finder->circleScale(), 1.0);
    EXPECT_GT(finder->circleImage()->width(), small);

    // Other devices and a reading without a strength change nothing.
    hear(QUuid::createUuid(), QStringLiteral("Other"), -95);
    EXPECT_EQ(finder->precentLabel()->text(), "100%");
}

TEST_F(FinderTest, TheInformationRowsShowTheTappedRow) {
    showFinder(QStringLiteral("ESP32-CAM"), -70);
    auto* info = finder->viewInformation();
    EXPECT_EQ(info->nameValue()->text(), "ESP32-CAM");
    EXPECT_EQ(info->rssiValue()->text(), "-70 dBm");
    EXPECT_EQ(info->uuidValue()->text(), "DDDD0000-0000-0000-0000-000000000004");
    EXPECT_EQ(info->connectionValue()->text(), "No"); // the radio connects only to the user's own
    EXPECT_EQ(nav->navigationBar()->titleText(), "Bluetooth");
    EXPECT_EQ(finder->foundButton()->text(), "I Found It");
    EXPECT_EQ(finder->descriptionLabel()->text(), "Move around so that the signal level \nincreases");
    // The instruction is read at a glance: its darkest ink against the white screen.
    const QImage ink = finder->descriptionLabel()->grab().toImage();
    double darkest = 1;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            darkest = std::min(darkest, relativeLuminance(ink.pixelColor(x, y)));
    EXPECT_GE(1.05 / (darkest + 0.05), 4.5);
    // The strength follows the device (one reading: itself), the identifier and name stay.
    hear(id, QStringLiteral("ESP32-CAM"), -40);
    EXPECT_EQ(info->rssiValue()->text(), "-40 dBm");
    EXPECT_EQ(info->uuidValue()->text(), "DDDD0000-0000-0000-0000-000000000004");
    ASSERT_TRUE(press(finder->favButton()));
    EXPECT_EQ(info->connectionValue()->text(), "Yes");
}

TEST_F(FinderTest, TheFavouriteButtonStoresAndRemovesTheDevice) {
    showFinder(QStringLiteral("ESP32-CAM"));
    EXPECT_FALSE(finder->favButton()->isSelected());
    ASSERT_TRUE(press(finder->favButton()));
    EXPECT_TRUE(finder->favButton()->isSelected());
    EXPECT_EQ(trackedIds(), std::vector<QUuid>{id});
    ASSERT_TRUE(press(finder->favButton()));
    EXPECT_FALSE(finder->favButton()->isSelected());
    EXPECT_TRUE(trackedIds().empty());

    // The store decides: a device stored elsewhere in the meantime is removed.
    ASSERT_TRUE(repository->create(Device(id, QStringLiteral("ESP32-CAM"))));
    ASSERT_TRUE(press(finder->favButton()));
    EXPECT_TRUE(trackedIds().empty());
}

TEST_F(FinderTest, OnlyHeadsetsAndSpeakersGetTheSoundButton) {
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QStringLiteral("My Pod 2"), true},
        {QStringLiteral("MY POD"), false},
        {std::nullopt, true},
        {QStringLiteral("JBL Flip 5"), true},
        {QStringLiteral("Galaxy Buds2"), false},
        {QStringLiteral("Pixel buds"), true},
        {QStringLiteral("Nothing Ear (2)"), true},
        {QStringLiteral("ESP32-CAM"), false},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name.value_or("<none>").toStdString());
        EXPECT_EQ(DetailsBluetoothViewController::showsSoundButton(name), shown);
        showFinder(name);
        EXPECT_EQ(finder->soundButton()->isVisible(), shown);
        window.reset();
    }
}

TEST_F(FinderTest, TheFindingSoundPlaysAfterTheWarningThroughTheDevicesOwnOutput) {
    audio->setOutputs({{"speakers", "Built-in Audio Analog Stereo"}, {"bt", "JBL Flip 5 (A2DP Sink)"}});
    showFinder(QStringLiteral("JBL Flip 5"));

    tapSound(false); // Cancel: selected, silent
    EXPECT_TRUE(finder->soundButton()->isSelected());
    EXPECT_EQ(audio->last().playersMade, 0);
    ASSERT_TRUE(press(finder->soundButton())); // deselects; there is nothing to stop
    EXPECT_FALSE(finder->soundButton()->isSelected());

    tapSound(true);
    EXPECT_TRUE(audio->last().playing);
    ASSERT_TRUE(audio->last().output.has_value());
    EXPECT_EQ(audio->last().output->id, "bt");
    EXPECT_EQ(audio->last().filePath, *soundFile);
    ASSERT_TRUE(press(finder->soundButton()));
    EXPECT_FALSE(audio->last().playing);

    // "I Found It": the confirmation, and the sound stops.
    tapSound(true);
    ASSERT_TRUE(press(finder->foundButton()));
    clock->runPending();
    EXPECT_FALSE(audio->last().playing);
    EXPECT_FALSE(finder->soundButton()->isSelected());
    auto* done = alertOver(finder);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->message(), "Found it. Well done!"); // besides the emoji, in words
    ASSERT_TRUE(press(done->buttons().first()));

    // Leaving stops the sound and the scan, and gives the tab bar back.
    tapSound(true);
    EXPECT_TRUE(tabs->isTabBarHidden());
    ASSERT_TRUE(press(finder->backButton()));
    clock->runPending();
    EXPECT_FALSE(audio->last().playing);
    EXPECT_FALSE(radio->isScanning());
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(FinderTest, WithoutAMatchingOutputTheSoundGoesToTheDefault) {
    audio->setOutputs({{"speakers", "Built-in Audio Analog Stereo"}});
    showFinder(std::nullopt);
    tapSound(true);
    EXPECT_TRUE(audio->last().playing);
    EXPECT_FALSE(audio->last().output.has_value());
}

TEST_F(FinderTest, ASoundThatCannotPlayIsSaidOnTheConsoleAndOnScreen) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* line;
    };
    const Case cases[] = {
        {"no sound shipped", [this] { soundFile.reset(); }, "The finding sound is missing"},
        {"output refuses",
         [this] { audio->failPlayers(Error::make(AudioReason::noOutput, QStringLiteral("There is no sound output"))); },
         "There is no sound output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showFinder(QStringLiteral("My Pod 2"));
        c.breakIt();
        console->clear();
        tapSound(true);
        EXPECT_TRUE(console->contains(QStringLiteral("Error setting audio session or playing sound: ") + c.line))
            << console->lines().join('\n').toStdString();
        EXPECT_TRUE(finder->soundStatusLabel()->isVisible());
        EXPECT_EQ(finder->soundStatusLabel()->text(), "The finding sound cannot be played on this device.");
        EXPECT_TRUE(finder->soundButton()->isSelected());
        ASSERT_TRUE(press(finder->soundButton()));
        EXPECT_FALSE(finder->soundStatusLabel()->isVisible());
        window.reset();
        soundFile = tempDir->filePath(QStringLiteral("findSound.mp3"));
        audio->failPlayers(std::nullopt);
    }

    // An output that gives up while playing.
    showFinder(QStringLiteral("My Pod 2"));
    tapSound(true);
    console->clear();
    audio->breakPlayback(Error::make(AudioReason::playbackFailed, QStringLiteral("The sound could not be played")));
    EXPECT_TRUE(console->contains(QStringLiteral("Error setting audio session or playing sound: The sound could not")));
    EXPECT_FALSE(audio->last().playing);
    EXPECT_TRUE(finder->soundStatusLabel()->isVisible());
}

// 127 is the radio's "not available": no strength, no step. What the device probably is shows
// in the user's words once its advertisements have been heard.
TEST_F(FinderTest, SaysWhatTheDeviceProbablyIsAndShowsNoStrengthForNotAvailable) {
    Catalogue::setLanguage(QStringLiteral("de"));
    showFinder(QStringLiteral("Tile"), 127);
    DetailsBLEInformationView* rows = finder->viewInformation();
    EXPECT_EQ(rows->rssiValue()->text(), QStringLiteral("-"));
    EXPECT_FALSE(rows->kindValue()->isVisibleTo(finder->view())); // nothing heard yet

    hear(id, QStringLiteral("Tile"), 127);
    EXPECT_EQ(finder->precentLabel()->text(), QStringLiteral("Suche"));
    EXPECT_TRUE(rows->kindValue()->isVisibleTo(finder->view()));
    EXPECT_EQ(rows->kindValue()->text(), QStringLiteral("Tracker"));
    EXPECT_TRUE(rows->reasonsLabel()->text().contains(QStringLiteral("Trägt den Namen eines Trackers")))
        << rows->reasonsLabel()->text().toStdString();
    Catalogue::setLanguage(QString());
}

// A phone-sized window has no room for the reasons under the kind: "Why?" shows them, and a
// screen reader can press it as a finger does.
TEST_F(FinderTest, OnALowWindowWhyShowsTheReasons) {
    showFinder(QStringLiteral("Tile"));
    DetailsBLEInformationView* rows = finder->viewInformation();
    window->widget()->resize(320, 568);
    hear(id, QStringLiteral("Tile"), -60);
    clock->runPending();
    EXPECT_FALSE(rows->reasonsLabel()->isVisibleTo(finder->view()));
    // The hint's first line is too long for this width: it flows instead of breaking twice.
    EXPECT_EQ(finder->descriptionLabel()->text(), QStringLiteral("Move around so that the signal level increases"));
    ASSERT_TRUE(rows->whyButton()->isVisibleTo(finder->view()));
    EXPECT_EQ(rows->whyButton()->text(), QStringLiteral("Why?"));

    QAccessibleInterface* why = QAccessible::queryAccessibleInterface(rows->whyButton());
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text(QAccessible::Name), QStringLiteral("Why?"));
    why->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    clock->runPending();
    auto* alert = alertOver(finder);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), QStringLiteral("Tracker"));
    EXPECT_TRUE(alert->message().contains(QStringLiteral("Has the name of a tracker")))
        << alert->message().toStdString();
    ASSERT_TRUE(press(alert->buttons().first()));
    clock->runPending();
    EXPECT_EQ(alertOver(finder), nullptr);

    // With room again the reasons stand under the kind, and "Why?" goes.
    window->widget()->resize(400, 800);
    clock->runPending();
    EXPECT_TRUE(rows->reasonsLabel()->isVisibleTo(finder->view()));
    EXPECT_FALSE(rows->whyButton()->isVisibleTo(finder->view()));
    EXPECT_EQ(finder->descriptionLabel()->text(), QStringLiteral("Move around so that the signal level \nincreases"));
}

class FinderTickTest : public FinderTest {
  protected:
    // The device advertises ten times a second at `rssiAt(seconds since the walk began)` for
    // `seconds`; the times at which the finder ticked meanwhile.
    std::vector<double> walk(double seconds, const std::function<int(double)>& rssiAt) {
        std::vector<double> ticks;
        const double start = clock->now();
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            hear(id, QStringLiteral("ESP32-CAM"), rssiAt(t));
            const int before = audio->oneShotPlays();
            advance(0.1);
            for (int i = before; i < audio->oneShotPlays(); ++i)
                ticks.push_back(clock->now() - start);
        }
        return ticks;
    }
    std::vector<double> stand(double seconds, int rssi) {
        return walk(seconds, [rssi](double) { return rssi; });
    }
    static std::size_t ticksBetween(const std::vector<double>& ticks, double from, double to) {
        return std::size_t(std::count_if(ticks.begin(), ticks.end(), [&](double t) { return t >= from && t < to; }));
    }
};

TEST_F(FinderTickTest, TheTickComesFasterAsTheDeviceComesCloserAndStopsWhenSwitchedOff) {
    showFinder(QStringLiteral("ESP32-CAM"));
    // Off until the user turns it on.
    ASSERT_TRUE(finder->tickSwitch()->isVisible());
    EXPECT_EQ(finder->tickSwitch()->text(), "Tick as it gets closer");
    EXPECT_FALSE(finder->tickSwitch()->isChecked());
    EXPECT_TRUE(stand(3, -90).empty());

    ASSERT_TRUE(press(finder->tickSwitch()));
    EXPECT_TRUE(finder->tickSwitch()->isChecked());
    EXPECT_TRUE(preferences().boolValue(QStringLiteral("finderTicks")));

    // A walk from -90 dBm towards the device, 1.5 dB closer every second, with a little noise.
    const int noise[] = {0, 2, -1, -2, 1, 3, -3, 0, 1, -1};
    int n = 0;
    const auto ticks = walk(30, [&](double t) { return -90 + int(std::lround(1.5 * t)) + noise[n++ % 10]; });
    std::size_t before = 0;
    for (double from = 0; from < 30; from += 5) {
        const std::size_t count = ticksBetween(ticks, from, from + 5);
        EXPECT_GE(count, before) << "from " << from << " s";
        before = count;
    }
    EXPECT_LE(ticksBetween(ticks, 0, 5), 6U);    // about 1.2 s apart far away
    EXPECT_GE(ticksBetween(ticks, 25, 30), 20U); // about 0.2 s apart close by
    ASSERT_GE(ticks.size(), 2U);
    EXPECT_GT(ticks[1] - ticks[0], 0.9);
    EXPECT_LT(ticks.back() - ticks[ticks.size() - 2], 0.25);
    EXPECT_TRUE(audio->oneShotFile().endsWith(QStringLiteral("sounds/tick.wav"))) << audio->oneShotFile().toStdString();

    // A device that falls silent stops the ticks until it is heard again.
    const int heard = audio->oneShotPlays();
    advance(5);
    EXPECT_LE(audio->oneShotPlays(), heard + 8); // the last second's level still counts
    const int silent = audio->oneShotPlays();
    advance(5);
    EXPECT_EQ(audio->oneShotPlays(), silent);

    ASSERT_TRUE(press(finder->tickSwitch()));
    EXPECT_FALSE(finder->tickSwitch()->isChecked());
    EXPECT_FALSE(preferences().boolValue(QStringLiteral("finderTicks")));
    EXPECT_TRUE(stand(5, -45).empty());
}

TEST_F(FinderTickTest, TheTicksStopWhenTheFinderClosesHidesOrTheDeviceIsFound) {
    preferences().set(QStringLiteral("finderTicks"), true);
    showFinder(QStringLiteral("ESP32-CAM"));
    EXPECT_TRUE(finder->tickSwitch()->isChecked()); // remembered
    EXPECT_GE(stand(3, -60).size(), 8U);

    // A hidden window is silent, and ticks again when shown.
    window->widget()->hide();
    EXPECT_TRUE(stand(3, -60).empty());
    window->widget()->show();
    EXPECT_GE(stand(3, -60).size(), 8U);

    // "I Found It": silent, the switch shows it, and the next finder ticks again.
    ASSERT_TRUE(press(finder->foundButton()));
    clock->runPending();
    EXPECT_FALSE(finder->tickSwitch()->isChecked());
    if (auto* done = alertOver(finder)) {
        ASSERT_TRUE(press(done->buttons().first()));
    }
    clock->runPending();
    EXPECT_TRUE(stand(3, -60).empty());
    EXPECT_TRUE(preferences().boolValue(QStringLiteral("finderTicks")));

    window.reset();
    showFinder(QStringLiteral("ESP32-CAM"));
    EXPECT_GE(stand(3, -60).size(), 8U);
    ASSERT_TRUE(press(finder->backButton()));
    clock->runPending();
    EXPECT_TRUE(stand(3, -60).empty());
}

// The switch through the keyboard (Space and Enter) and through accessibility, by the name the
// catalogue gives it in the user's language.
TEST_F(FinderTickTest, TheSwitchTakesTheKeyboardAndAScreenReaderInGerman) {
    Catalogue::setLanguage(QStringLiteral("de"));
    showFinder(QStringLiteral("ESP32-CAM"));
    QCheckBox* tick = finder->tickSwitch();
    EXPECT_EQ(tick->text(), QStringLiteral("Ticken, je näher es kommt"));
    ASSERT_TRUE(pressWithKey(tick, Qt::Key_Space));
    EXPECT_TRUE(tick->isChecked());
    ASSERT_TRUE(pressWithKey(tick, Qt::Key_Return));
    EXPECT_FALSE(tick->isChecked());

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(tick);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Ticken, je näher es kommt"));
    node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(tick->isChecked());
    EXPECT_TRUE(preferences().boolValue(QStringLiteral("finderTicks")));
    EXPECT_FALSE(stand(2, -60).empty());
    Catalogue::setLanguage(QString());
}

} // namespace

namespace {

// A walk with the finder: one device advertising ten times a second whose true strength
// holds for `walkStart` seconds, then changes by `slope` dB a second, with whole-dB noise
// of up to `noise` either way from a fixed sequence.
struct Walk {
    const char* name;
    double slope;
    int noise;
    int from = -80;
    double walkStart = 5;
    double length = 20;

    static constexpr double interval = 0.1;
    double trueStrength(double at) const { return from + slope * std::max(0.0, at - walkStart); }
    SimulatedRadioScript script(const QUuid& id) const {
        SimulatedRadioScript s;
        SimulatedRadioScript::Peripheral p;
        p.peripheral = {id, QStringLiteral("ESP32-CAM")};
        p.start = interval;
        p.interval = interval;
        unsigned seed = 20261215;
        for (double at = interval; at < length + 1; at += interval) {
            seed = seed * 1103515245u + 12345u;
            const int jitter = noise ? int((seed >> 16) % unsigned(2 * noise + 1)) - noise : 0;
            p.rssi.push_back(int(std::lround(trueStrength(at))) + jitter);
        }
        s.peripherals.push_back(p);
        return s;
    }
};

class FinderWalkTest : public FinderTest, public ::testing::WithParamInterface<Walk> {
  protected:
    void SetUp() override {
        radioScript = GetParam().script(id);
        FinderTest::SetUp();
    }
};

TEST_P(FinderWalkTest, TheTrendFollowsTheWalkAndTheLevelTrailsItByLessThanASecond) {
    const Walk walk = GetParam();
    showFinder(QStringLiteral("ESP32-CAM"), std::nullopt);
    const QString towards = walk.slope > 0 ? "Getting closer" : "Getting farther away";
    const QString against = walk.slope > 0 ? "Getting farther away" : "Getting closer";
    std::optional<double> found;
    int steady = 0, samples = 0;
    double lagSum = 0;
    int lagSamples = 0;
    for (double at = 0.05; at < walk.length; at += Walk::interval) {
        advance(Walk::interval);
        const double now = clock->now();
        const QString said = finder->trendLabel()->text();
        const double risen = std::abs(walk.trueStrength(now) - walk.from);
        if (walk.slope != 0 && now >= walk.walkStart && !found && said == towards) found = now - walk.walkStart;
        // Never the wrong way once the true strength has moved by 3 dB.
        if (walk.slope != 0 && risen >= 3) {
            EXPECT_NE(said, against) << walk.name << " at " << now;
        }
        if (walk.slope == 0 && now > 4) {
            ++samples;
            steady += said == "No change: keep moving";
        }
        // How far the shown level trails the truth, in seconds of walking.
        if (walk.slope != 0 && now > walk.walkStart + 5 && finder->follower().level()) {
            lagSum += (walk.trueStrength(now) - *finder->follower().level()) / walk.slope;
            ++lagSamples;
        }
    }
    if (walk.slope != 0) {
        ASSERT_TRUE(found) << walk.name;
        EXPECT_LE(*found, 3.0) << walk.name;
        const double lag = lagSum / lagSamples;
        EXPECT_LT(std::abs(lag), 1.0) << walk.name;
        std::printf("[ figures  ] %s: trend after %.1f s, level lag %.2f s\n", walk.name, *found, lag);
    } else {
        // Standing still says so; noise alone may tip the trend now and then, mostly not.
        EXPECT_GE(double(steady) / samples, walk.noise ? 0.6 : 1.0) << walk.name;
        std::printf("[ figures  ] %s: steady %.0f%% of the time\n", walk.name, 100.0 * steady / samples);
    }
    if (const QString dir = qEnvironmentVariable("LUMIVEX_SCREENSHOTS"); !dir.isEmpty())
        window->widget()->grab().save(
            QDir(dir).filePath(QStringLiteral("finder-%1.png").arg(QString::fromLatin1(GetParam().name))));
    // The graph holds the last half minute of readings.
    EXPECT_NEAR(double(finder->signalGraph()->points().size()),
                std::min(walk.length, SignalFollower::historySeconds) / Walk::interval, 2);
}

INSTANTIATE_TEST_SUITE_P(Walks, FinderWalkTest,
                         ::testing::Values(Walk{"toward", 1.0, 4, -80, 5, 35}, Walk{"away", -1.0, 4, -60, 5, 35},
                                           Walk{"standing still", 0, 0, -70}, Walk{"noise only", 0, 4, -70}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
