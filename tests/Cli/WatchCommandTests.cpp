#include "ScanProcess.h"

#include "../Platform/Notifications/PrivateNotifications.h"
#include "Manager/Watch/WatchEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <gtest/gtest.h>

namespace lumivex::testing {
namespace {

QString day(const char* file) {
    return QDir(QStringLiteral(WATCH_DAYS_DIR)).filePath(QString::fromUtf8(file));
}

TEST(WatchCommandTest, AReplayPrintsEachAlertAsALine) {
    struct Case {
        const char* file;
        bool json;
        int lines;
    };
    for (const Case& c :
         {Case{"bag-three-networks-no-position.json", true, 1}, Case{"bag-through-three-places.json", false, 1},
          Case{"train-with-50-passing-tags.json", true, 0}}) {
        SCOPED_TRACE(c.file);
        ScanProcess scan;
        QStringList args{QStringLiteral("watch"), QStringLiteral("--replay"), day(c.file)};
        if (c.json) args << QStringLiteral("--json");
        EXPECT_EQ(scan.run(args), 0) << scan.err.toStdString();
        ASSERT_EQ(scan.out.size(), c.lines) << scan.out.join('\n').toStdString();
        if (c.lines == 0) continue;
        if (c.json) {
            const QJsonObject alert = QJsonDocument::fromJson(scan.out[0].toUtf8()).object();
            EXPECT_EQ(alert.value(QLatin1String("family")).toString(), QStringLiteral("findMy"));
            EXPECT_EQ(alert.value(QLatin1String("places")).toArray().size(), 3);
            EXPECT_EQ(alert.value(QLatin1String("since")).toString(), QStringLiteral("2026-03-02T06:00:30Z"));
            EXPECT_TRUE(alert.value(QLatin1String("places"))
                            .toArray()[2]
                            .toObject()
                            .value(QLatin1String("place"))
                            .toObject()
                            .value(QLatin1String("network"))
                            .toString()
                            .endsWith(QStringLiteral("172.16.5.0/24")));
        } else {
            EXPECT_TRUE(scan.out[0].contains(QStringLiteral("alert  tracker 1 (findMy)"))) << scan.out[0].toStdString();
        }
    }
    // The user's own store is not where a replay writes.
    ScanProcess scan;
    EXPECT_EQ(scan.run({QStringLiteral("watch"), QStringLiteral("--replay"), day("bag-through-three-places.json")}), 0);
    EXPECT_FALSE(QFile::exists(scan.storePath()));
    const QString broken = scan.write(QStringLiteral("day.json"), R"({"radio": {"state": "poweredOn"}, "palces": []})");
    EXPECT_EQ(scan.run({QStringLiteral("watch"), QStringLiteral("--replay"), broken}), 2);
    EXPECT_TRUE(scan.err.contains(QStringLiteral("unknown field \"palces\""))) << scan.err.toStdString();
}

TEST(WatchCommandTest, NothingIsScannedOrKeptUntilTheUserSwitchesItOn) {
    ScanProcess scan;
    const QString radio = scan.write(QStringLiteral("radio.json"), R"({"state": "poweredOn"})");
    EXPECT_EQ(scan.run({QStringLiteral("watch"), QStringLiteral("--once"), QStringLiteral("--radio"),
                        QStringLiteral("sim:") + radio}),
              0);
    EXPECT_EQ(scan.out,
              QStringList{QStringLiteral("Watching for trackers is off. Switch on \u201cWatch for trackers\u201d "
                                         "in the settings of Lumivex to start it.")});
    EXPECT_FALSE(QFile::exists(scan.storePath()));
}

TEST(WatchCommandTest, WhileOffATimersRunStillDeletesExpiredSightings) {
    ScanProcess scan;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    {
        auto store = SightingStore::open(scan.storePath(), now);
        ASSERT_TRUE(store);
        WatchEngine engine(**store, nullptr);
        // Heard yesterday, and 40 days ago (recorded last, so that its own scan does not expire it).
        for (const auto& [seed, daysAgo] : {std::pair{'y', 1}, std::pair{'o', 40}}) {
            AdvertisementData data;
            data.manufacturerData[0x004C] =
                QByteArray::fromHex("121910") + QByteArray(22, seed) + QByteArray::fromHex("0100");
            const WatchReading tag{
                RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)},
                -60};
            ASSERT_TRUE(
                engine.recordScan({tag}, now.addDays(-daysAgo), WatchPlace{std::nullopt, QStringLiteral("net")}));
        }
        EXPECT_EQ((*store)->sightingCount().valueOr(-1), 2);
    }
    const QString radio = scan.write(QStringLiteral("radio.json"), R"({"state": "poweredOn"})");
    EXPECT_EQ(scan.run({QStringLiteral("watch"), QStringLiteral("--once"), QStringLiteral("--radio"),
                        QStringLiteral("sim:") + radio}),
              0)
        << scan.err.toStdString();
    auto store = SightingStore::open(scan.storePath(), {});
    ASSERT_TRUE(store);
    EXPECT_EQ((*store)->sightingCount().valueOr(-1), 1);
}

TEST(WatchCommandTest, AnAlertIsADesktopNotificationAndItsAnswerIsKept) {
    PrivateNotifications daemon;
    if (const QString why = daemon.start(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ScanProcess scan;
    scan.write(QStringLiteral("config/lumivex/preferences.json"), R"({"watchForTrackers": true})");
    scan.extraEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), daemon.address());

    // The tag was heard away from its owner at home and at a café in the last hour.
    AdvertisementData data;
    data.manufacturerData[0x004C] = QByteArray::fromHex("121910") + QByteArray(22, 'q') + QByteArray::fromHex("0100");
    const WatchReading tag{
        RadioPeripheral{QUuid::createUuid(), std::nullopt, std::make_shared<const AdvertisementData>(data)}, -60};
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        auto store = SightingStore::open(scan.storePath(), now);
        ASSERT_TRUE(store);
        WatchEngine engine(**store, nullptr);
        ASSERT_TRUE(
            engine.recordScan({tag}, now.addSecs(-60 * 60), WatchPlace{WatchPlace::Position{52.52, 13.405, 20}, {}}));
        ASSERT_TRUE(
            engine.recordScan({tag}, now.addSecs(-30 * 60), WatchPlace{WatchPlace::Position{52.53, 13.38, 20}, {}}));
    }
    const QString radio = scan.write(
        QStringLiteral("radio.json"),
        R"({"peripherals": [{"start": 0.1, "interval": 0.25, "rssi": [-61], "manufacturerData": {"0x004C": "12 19 10 )" +
            QByteArray(22, 'q').toHex(' ') + R"( 01 00"}}]})");
    scan.start({QStringLiteral("watch"), QStringLiteral("--once"), QStringLiteral("--window"), QStringLiteral("2"),
                QStringLiteral("--linger"), QStringLiteral("30"), QStringLiteral("--radio"),
                QStringLiteral("sim:") + radio, QStringLiteral("--position"), QStringLiteral("52.507,13.45")});
    QDeadlineTimer shown(30000);
    while (!daemon.log().contains(QStringLiteral("Notify")) && !shown.hasExpired())
        QThread::msleep(100);
    ASSERT_TRUE(daemon.log().contains(QStringLiteral("A tracker seems to travel with you")))
        << daemon.log().toStdString();
    EXPECT_TRUE(daemon.log().contains(
        QStringLiteral("A Find My tracker (an AirTag or similar), away from its owner, heard at 3 places")));
    daemon.invokeAction(1, QStringLiteral("mine"));
    QThread::msleep(500);
    daemon.closeByUser(1);
    EXPECT_EQ(scan.finish(20000), 0) << scan.err.toStdString();
    ASSERT_EQ(scan.out.size(), 1) << scan.out.join('\n').toStdString();
    EXPECT_TRUE(scan.out[0].contains(QStringLiteral("alert  tracker 1 (findMy)")));

    auto store = SightingStore::open(scan.storePath(), {});
    ASSERT_TRUE(store);
    auto tracker = (*store)->tracker(1);
    ASSERT_TRUE(tracker && *tracker);
    EXPECT_TRUE((*tracker)->mine);
}

} // namespace
} // namespace lumivex::testing
