#include "Manager/Watch/WatchReplay.h"
#include "Support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <set>

namespace lumivex::testing {
namespace {

// Simulated days in the replay format (tests/fixtures/watch, documented in the README): a
// radio script and where the machine was when, played on the virtual clock.
struct Day {
    const char* file;
    int alerts;
    // For an alert: the moment (seconds from the start) the machine reached the third place;
    // the alert must come within 15 minutes of it.
    double thirdPlaceAt = -1;
};

class WatchDaysTest : public VirtualClockTest {
  protected:
    std::vector<WatchAlert> play(const char* file, WatchReplayScript& script) {
        auto loaded = WatchReplayScript::load(QDir(QStringLiteral(WATCH_DAYS_DIR)).filePath(QString::fromUtf8(file)));
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error().description().toStdString());
        if (!loaded) return {};
        script = *loaded;
        std::vector<WatchAlert> alerts;
        const Status played = WatchReplay::run(
            script, [&](const WatchAlert& a) { alerts.push_back(a); },
            tempDir->filePath(QStringLiteral("watch.sqlite")));
        EXPECT_TRUE(played) << (played ? "" : played.error().description().toStdString());
        return alerts;
    }
};

TEST_F(WatchDaysTest, EachDayAlertsExactlyWhenATrackerTravelsWithTheUser) {
    const Day days[] = {
        {"own-tags-all-day.json", 0},
        {"neighbour-tag-every-evening.json", 0},
        {"train-with-50-passing-tags.json", 0},
        {"bag-through-three-places.json", 1, 5400},
        {"bag-three-networks-no-position.json", 1, 5400},
        {"position-jumps-500-m-with-800-m-accuracy.json", 0},
        {"findmy-address-every-15-minutes.json", 1, 5400},
        {"samsung-address-every-15-minutes.json", 1, 5400},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.file);
        QFile::remove(tempDir->filePath(QStringLiteral("watch.sqlite")));
        WatchReplayScript script;
        const auto alerts = play(day.file, script);
        ASSERT_EQ(int(alerts.size()), day.alerts);
        if (day.alerts == 0) continue;
        const WatchAlert& alert = alerts.front();
        const double at = script.start.msecsTo(alert.at) / 1000.0;
        EXPECT_GE(at, day.thirdPlaceAt);
        EXPECT_LE(at, day.thirdPlaceAt + 15 * 60);
        EXPECT_EQ(alert.verdict.places.size(), 3u);
        // Heard from the first scan of the day on: one tracker, however often its address changed.
        EXPECT_LE(script.start.secsTo(alert.verdict.since), 300);
        EXPECT_EQ(alert.tracker.kind, DeviceKind::tracker);
        EXPECT_FALSE(alert.tracker.reasons.empty());
    }
}

TEST_F(WatchDaysTest, ADayThatNamesAnUnknownFieldIsRefused) {
    const auto script = WatchReplayScript::parse(R"({"radio": {"state": "poweredOn"}, "place": []})", "day.json");
    ASSERT_FALSE(script);
    EXPECT_TRUE(script.error().message.contains(QStringLiteral("unknown field \"place\"")));
    const auto badPlace = WatchReplayScript::parse(
        R"({"radio": {"state": "poweredOn"}, "places": [{"at": 10, "network": {"gateway": "router", "subnet": "10.0.0.0/8"}}]})",
        "day.json");
    ASSERT_FALSE(badPlace);
    EXPECT_TRUE(badPlace.error().message.contains(QStringLiteral("places[0].network.gateway")));
}

} // namespace
} // namespace lumivex::testing
