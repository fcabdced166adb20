// Telling new Wi-Fi hosts from known ones: the keys, the previous scan of a network in the
// store and in a history, and the one-pass count of a long history.
#include "StoreTestSupport.h"

#include "Manager/CoreData/HistoryDateLabel.h"
#include "Manager/CoreData/ManagedObjectModel.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/WiFiHostIdentity.h"

#include <QDir>
#include <QFileInfo>

#include <random>

namespace lumivex::testing {
namespace {

TEST(WiFiHostIdentityTest, NetworksAreSubnetsAndHostsTheirHardwareAddress) {
    const struct {
        std::optional<QString> ip, mask, network;
    } networks[] = {
        {"192.168.0.17", "255.255.255.0", "192.168.0.0/24"},
        {"10.4.5.6", "255.255.240.0", "10.4.0.0/20"},
        {"172.16.0.9", "255.255.255.255", "172.16.0.9/32"},
        {"10.4.5.6", "255.0.255.0", std::nullopt}, // not a mask
        {"10.4.5.6", std::nullopt, std::nullopt},
        {std::nullopt, "255.255.255.0", std::nullopt},
        {"host.lan", "255.255.255.0", std::nullopt},
    };
    for (const auto& c : networks)
        EXPECT_EQ(wifiNetworkKey(c.ip, c.mask), c.network) << c.ip.value_or("-").toStdString();

    EXPECT_EQ(wifiHostKey(QStringLiteral("dc:a6:32:00:00:01"), QStringLiteral("10.0.0.1")),
              QStringLiteral("DC:A6:32:00:00:01"));
    EXPECT_EQ(wifiHostKey(QString(), QStringLiteral("10.0.0.1")), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(wifiHostKey(std::nullopt, std::nullopt), std::nullopt);

    SaveWifi known;
    known.macScannerWifi = QStringLiteral("DC:A6:32:00:00:01");
    SaveWifi byAddress;
    byAddress.ipScannerWifi = QStringLiteral("10.0.0.7");
    const PreviousWiFiScan previous({known, byAddress});
    EXPECT_FALSE(previous.isNew(QStringLiteral("dc:a6:32:00:00:01"), QStringLiteral("10.0.0.99")));
    EXPECT_FALSE(previous.isNew(std::nullopt, QStringLiteral("10.0.0.7")));
    EXPECT_TRUE(previous.isNew(QStringLiteral("44:47:CC:00:00:01"), QStringLiteral("10.0.0.7")));
    EXPECT_FALSE(previous.isNew(std::nullopt, std::nullopt));
    // Without a previous scan there is nothing to be new against.
    EXPECT_FALSE(PreviousWiFiScan().isNew(QStringLiteral("44:47:CC:00:00:01"), {}));
}

SaveWifi record(const QString& label, const char* mac, std::optional<QString> network) {
    SaveWifi r;
    r.scannerDataWifi = label;
    r.ipScannerWifi = QStringLiteral("10.0.0.1");
    r.macScannerWifi = QString::fromLatin1(mac);
    r.networkScannerWifi = std::move(network);
    return r;
}

TEST(WiFiHostIdentityTest, AStoredScanIsComparedWithTheNewestOlderScanOfItsNetwork) {
    const QString home = QStringLiteral("192.168.0.0/24"), cafe = QStringLiteral("10.0.0.0/24");
    const QString s4 = QStringLiteral("04"), s3 = QStringLiteral("03"), s2 = QStringLiteral("02"),
                  s1 = QStringLiteral("01");
    // Newest first, as the store gives them.
    const std::vector<SaveWifi> records = {
        record(s4, "AA", home),         record(s4, "CC", home), record(s4, "DD", cafe),
        record(s4, "EE", std::nullopt), record(s3, "BB", cafe), // another network in between
        record(s2, "AA", home),                                 // the previous scan of home
        record(s2, "BB", home),                                 //
        record(s1, "CC", home),                                 // older still: does not count
    };
    EXPECT_EQ(newHostKeysOfScan(records, s4), (QSet<QString>{"CC", "DD"}));
    EXPECT_EQ(newHostKeysOfScan(records, s3), QSet<QString>{}); // the first scan of its network
    EXPECT_EQ(newHostKeysOfScan(records, s2), (QSet<QString>{"AA", "BB"}));
    EXPECT_EQ(newHostKeysOfScan(records, s1), QSet<QString>{});
    EXPECT_EQ(newHostKeysOfScan(records, QStringLiteral("none")), QSet<QString>{});
}

TEST(ScanSummaryTest, OnePassGivesWhatEachScanCountsOnItsOwn) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<SaveWifi> wifi;
        std::vector<SaveBLE> ble;
        const QUuid ids[] = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
        for (int i = 0; i < 300; ++i) {
            // Mostly runs of one label, sometimes one coming back later.
            const QString label = QString::number(i / 25 - (random() % 10 == 0 ? 1 : 0));
            std::optional<QString> ip;
            if (random() % 5) ip = QStringLiteral("192.168.1.%1").arg(random() % 6);
            wifi.push_back({label, ip, {}, random() % 3 == 0, {}});
            std::optional<QUuid> id;
            if (random() % 5) id = ids[random() % 3];
            ble.push_back({label, id, {}, random() % 2 == 0});
        }
        const ScanSummary w = summarizeScans(wifi);
        ASSERT_EQ(w.labels, scanLabels(wifi));
        for (int i = 0; i < w.labels.size(); ++i)
            EXPECT_EQ(w.counts[std::size_t(i)], countScan(wifi, w.labels[i])) << round;
        const ScanSummary b = summarizeScans(ble);
        ASSERT_EQ(b.labels, scanLabels(ble));
        for (int i = 0; i < b.labels.size(); ++i)
            EXPECT_EQ(b.counts[std::size_t(i)], countScan(ble, b.labels[i])) << round;
    }
}

using PreviousScanStoreTest = StoreTest;

TEST_F(PreviousScanStoreTest, ThePreviousScanIsTheNewestOfItsNetworkBeforeTheDate) {
    const QString home = QStringLiteral("192.168.0.0/24");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    auto save = [&](int minutesAgo, const char* mac, const QString& network) {
        store().saveWiFiRecord(QStringLiteral("192.168.0.5"), {}, false, now.addSecs(-60 * minutesAgo),
                               QString::fromLatin1(mac), network);
    };
    save(90, "AA", home);
    save(60, "BB", home);
    save(60, "CC", home);
    save(30, "DD", QStringLiteral("10.0.0.0/24"));
    save(0, "EE", home); // the scan that asks
    auto previous = [&](const QString& network) {
        std::optional<Result<std::vector<SaveWifi>>> got;
        store().fetchPreviousWiFiScan(network, now, [&](Result<std::vector<SaveWifi>> r) { got = std::move(r); });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }, 20000));
        QStringList macs;
        if (!got || !*got) return QStringList{QStringLiteral("(failed)")};
        for (const auto& r : **got)
            macs << r.macScannerWifi.value_or(QString());
        return macs;
    };
    EXPECT_EQ(previous(home), (QStringList{"BB", "CC"}));
    EXPECT_EQ(previous(QStringLiteral("10.0.0.0/24")), QStringList{"DD"});
    EXPECT_EQ(previous(QStringLiteral("172.16.0.0/16")), QStringList{});

    // A read that fails still answers, so that a scan waiting for it goes on.
    RawStore(storePath).exec("ALTER TABLE WiFiDevice RENAME TO Moved");
    EXPECT_EQ(previous(home), QStringList{QStringLiteral("(failed)")});
    EXPECT_TRUE(console->contains(QStringLiteral("WiFi fetch error: ")));
}

TEST_F(PreviousScanStoreTest, AStoreOfTheFirstSchemaKeepsItsHostsAndLearnsHardwareAddresses) {
    // A file as the first version wrote it, with one host in it.
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    {
        RawStore raw(storePath);
        for (const auto& statement : ManagedObjectModel::korvanta()->migration(0))
            raw.exec(statement);
        raw.exec("INSERT INTO WiFiDevice (dateWiFi, ipWiFi, nameWiFi, isTrackedWiFi) VALUES (1700000000000, "
                 "'10.0.0.1', 'old', 1)");
        raw.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId));
        raw.exec("PRAGMA user_version=1");
    }
    store().saveWiFiRecord(QStringLiteral("10.0.0.2"), QStringLiteral("new"), false, QDateTime::currentDateTimeUtc(),
                           QStringLiteral("44:47:CC:00:00:02"), QStringLiteral("10.0.0.0/24"));
    const auto records = wifiHistory();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].macScannerWifi, QStringLiteral("44:47:CC:00:00:02"));
    EXPECT_EQ(records[0].networkScannerWifi, QStringLiteral("10.0.0.0/24"));
    EXPECT_EQ(records[1].nameScanner, QStringLiteral("old"));
    EXPECT_EQ(records[1].macScannerWifi, std::nullopt);
    EXPECT_EQ(records[1].networkScannerWifi, std::nullopt);
    EXPECT_EQ(records[1].cameraScannerWifi, std::nullopt);
    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), ManagedObjectModel::korvanta()->schemaVersion());
    EXPECT_EQ(raw.texts("PRAGMA integrity_check"), std::vector<QString>{QStringLiteral("ok")});
}

} // namespace
} // namespace lumivex::testing
