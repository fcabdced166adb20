#include "Manager/CoreData/HistoryDateLabel.h"
#include "Manager/CoreData/SaveBLEScan.h"
#include "Manager/CoreData/ScanGrouping.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumivex {
namespace {

// Central European time, written out so that no zone database is needed.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        refreshHistoryTimeZone();
    }
    ~ZoneScope() {
        if (previous_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous_.c_str(), 1);
        refreshHistoryTimeZone();
    }

  private:
    std::string previous_;
};

QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(HistoryDateLabelTest, RendersDayMonthYearFourSpacesAndMinuteInTheCurrentZone) {
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        const char* at;
        const char* label;
    } cases[] = {
        {"2024-07-01T10:05:59Z", "01.07.2024    12:05"}, // summer time
        {"2024-01-09T23:30:00Z", "10.01.2024    00:30"}, // next day locally
        {"2023-12-31T23:00:00Z", "01.01.2024    00:00"}, // next year locally
        {"1969-12-31T22:59:59Z", "31.12.1969    23:59"}, // before 1970
    };
    for (const auto& c : cases)
        EXPECT_EQ(historyDateLabel(utc(c.at)), QString::fromLatin1(c.label)) << c.at;
}

SaveWifi wifi(const QString& label, std::optional<QString> ip, bool tracked) {
    return SaveWifi{label, std::move(ip), QStringLiteral("host"), tracked, SaveWifi::wifiImage};
}

SaveBLE ble(const QString& label, std::optional<QUuid> id, bool tracked) {
    return SaveBLE{label, id, QStringLiteral("dev"), tracked};
}

const QString scanA = QStringLiteral("02.01.2024    10:00");
const QString scanB = QStringLiteral("01.01.2024    09:00");

TEST(ScanGroupingTest, LabelsAreDistinctInRecordOrder) {
    const std::vector<SaveWifi> records = {wifi(scanA, "10.0.0.1", false), wifi(scanA, "10.0.0.2", false),
                                           wifi(scanB, "10.0.0.1", false), wifi(scanA, "10.0.0.3", false)};
    EXPECT_EQ(scanLabels(records), (QStringList{scanA, scanB}));
    EXPECT_TRUE(scanLabels(std::vector<SaveBLE>{}).isEmpty());
}

TEST(ScanGroupingTest, CountsEachWiFiHostOnceAndNeverTheRouterAsSuspicious) {
    const struct {
        const char* what;
        std::vector<SaveWifi> records;
        ScanCount expected;
    } cases[] = {
        {"scan stored twice",
         {wifi(scanA, "10.0.0.1", false), wifi(scanA, "10.0.0.2", true), wifi(scanA, "10.0.0.3", false),
          wifi(scanA, "10.0.0.1", false), wifi(scanA, "10.0.0.2", true), wifi(scanA, "10.0.0.3", false)},
         {3, 2}},
        {"router untracked is a favourite",
         {wifi(scanA, "192.168.1.1", false), wifi(scanA, "10.0.0.5", false)},
         {2, 1}},
        {"router, phone and two others",
         {wifi(scanA, "192.168.1.1", true), wifi(scanA, "192.168.1.20", true), wifi(scanA, "192.168.1.30", false),
          wifi(scanA, "192.168.1.31", false)},
         {4, 2}},
        {"absent addresses count as one", {wifi(scanA, std::nullopt, false), wifi(scanA, std::nullopt, true)}, {1, 1}},
        {"other scans do not count", {wifi(scanB, "10.0.0.1", false), wifi(scanA, "10.0.0.1", true)}, {1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countScan(c.records, scanA), c.expected) << c.what;
}

TEST(ScanGroupingTest, ScansWithinOneMinuteMergeIntoOne) {
    const QString first = historyDateLabel(utc("2024-03-03T10:15:02Z"));
    const QString second = historyDateLabel(utc("2024-03-03T10:15:58Z"));
    const std::vector<SaveBLE> records = {ble(second, QUuid::createUuid(), false),
                                          ble(first, QUuid::createUuid(), true)};
    EXPECT_EQ(scanLabels(records).size(), 1);
    EXPECT_EQ(countScan(records, first), (ScanCount{2, 1}));
}

TEST(ScanGroupingTest, SplitsAWiFiScanIntoFavouritesAndSuspicious) {
    const std::vector<SaveWifi> records = {wifi(scanA, "192.168.1.1", false), wifi(scanA, "192.168.1.20", true),
                                           wifi(scanA, "192.168.1.30", false), wifi(scanA, "192.168.1.31", false),
                                           wifi(scanA, "192.168.1.30", true)};
    const auto split = splitScan(records, scanA);
    ASSERT_EQ(split.tracked.size(), 2u);
    EXPECT_EQ(split.tracked[0].ipScannerWifi, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(split.tracked[1].ipScannerWifi, QStringLiteral("192.168.1.20"));
    ASSERT_EQ(split.suspicious.size(), 2u);
    EXPECT_EQ(split.suspicious[0].ipScannerWifi, QStringLiteral("192.168.1.30")); // its first record was untracked
    EXPECT_EQ(split.suspicious[1].ipScannerWifi, QStringLiteral("192.168.1.31"));
}

TEST(ScanGroupingTest, BluetoothScansAllTrackedOrNoneTracked) {
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const auto allTracked =
        splitScan(std::vector<SaveBLE>{ble(scanA, a, true), ble(scanA, b, true), ble(scanA, a, true)}, scanA);
    EXPECT_EQ(allTracked.tracked.size(), 2u);
    EXPECT_TRUE(allTracked.suspicious.empty());
    const auto noneTracked = splitScan(std::vector<SaveBLE>{ble(scanA, a, false), ble(scanA, b, false)}, scanA);
    EXPECT_TRUE(noneTracked.tracked.empty());
    EXPECT_EQ(noneTracked.suspicious.size(), 2u);
    EXPECT_EQ(countScan(std::vector<SaveBLE>{ble(scanA, a, false), ble(scanA, b, false)}, scanA), (ScanCount{2, 2}));
}

TEST(SaveRecordTest, RecordsCompareAndHashByDeviceKeyAlone) {
    EXPECT_EQ(QSet<SaveWifi>({wifi(scanA, "10.0.0.1", true), wifi(scanB, "10.0.0.1", false)}).size(), 1);
    EXPECT_EQ(QSet<SaveWifi>({wifi(scanA, std::nullopt, true), wifi(scanB, std::nullopt, false)}).size(), 1);
    EXPECT_NE(wifi(scanA, "10.0.0.1", true), wifi(scanA, std::nullopt, true));
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(ble(scanA, id, true), ble(scanB, id, false));
    EXPECT_NE(ble(scanA, id, true), ble(scanA, std::nullopt, true));
    EXPECT_EQ((SaveBLEScan{QDateTime(), id, QStringLiteral("a"), true}),
              (SaveBLEScan{QDateTime(), id, QStringLiteral("b"), false}));
    EXPECT_EQ(std::hash<SaveBLEScan>{}(SaveBLEScan{QDateTime(), id, "a", true}),
              std::hash<SaveBLEScan>{}(SaveBLEScan{QDateTime(), id, "b", false}));
}

} // namespace
} // namespace lumivex
