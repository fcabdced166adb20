#include "StoreTestSupport.h"

#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/CoreData/HistoryDateLabel.h"
#include "Manager/CoreData/ScanGrouping.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <thread>

namespace lumivex::testing {
namespace {

QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

using HistoryStoreTest = StoreTest;

TEST_F(HistoryStoreTest, RecordsRoundTripWithAbsentValuesAcrossALaunch) {
    const QDateTime date = utc("2024-05-06T07:08:09.123Z");
    const QUuid id = QUuid::createUuid();
    store().saveWiFiRecord(QStringLiteral("10.0.0.7"), QStringLiteral("printer"), true, date);
    store().saveWiFiRecord(std::nullopt, std::nullopt, false, date);
    store().saveWiFiRecord(QString(""), QString(""), false, date); // empty text is not absent
    store().saveBLERecord(date, id, QStringLiteral("Pods"), true);
    store().saveBLERecord(date, std::nullopt, std::nullopt, false);
    reopen();

    const auto wifi = wifiHistory();
    ASSERT_EQ(wifi.size(), 3u);
    const QString label = historyDateLabel(date);
    EXPECT_EQ(wifi[0].scannerDataWifi, label);
    EXPECT_EQ(wifi[0].ipScannerWifi, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(wifi[0].nameScanner, QStringLiteral("printer"));
    EXPECT_TRUE(wifi[0].isTracked);
    EXPECT_EQ(wifi[0].imageWiFi, QStringLiteral("History/wifi"));
    EXPECT_EQ(wifi[1].ipScannerWifi, std::nullopt);
    EXPECT_EQ(wifi[1].nameScanner, std::nullopt);
    EXPECT_FALSE(wifi[1].isTracked);
    EXPECT_EQ(wifi[2].ipScannerWifi, QString(""));
    EXPECT_EQ(wifi[2].nameScanner, QString(""));

    const auto ble = bleHistory();
    ASSERT_EQ(ble.size(), 2u);
    EXPECT_EQ(ble[0].idScannerBLE, id);
    EXPECT_EQ(ble[0].nameScannerBLE, QStringLiteral("Pods"));
    EXPECT_TRUE(ble[0].isTrackedBLE);
    EXPECT_EQ(ble[1].idScannerBLE, std::nullopt);
    EXPECT_EQ(ble[1].nameScannerBLE, std::nullopt);

    // In the file: absent is NULL, dates keep their milliseconds, the schema is marked.
    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WiFiDevice WHERE ipWiFi IS NULL AND nameWiFi IS NULL"), 1);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM BLEDevice WHERE idBLE IS NULL AND nameBLE IS NULL"), 1);
    EXPECT_EQ(raw.integer("SELECT min(dateWiFi) FROM WiFiDevice"), date.toMSecsSinceEpoch());
    EXPECT_EQ(raw.integer("PRAGMA user_version"), ManagedObjectModel::korvanta()->schemaVersion());
    EXPECT_EQ(raw.texts("PRAGMA journal_mode"), std::vector<QString>{QStringLiteral("wal")});
}

// Why a host looked like a camera comes after its record is written, and stays with it.
TEST_F(HistoryStoreTest, ACameraVerdictStaysWithItsHostAcrossALaunch) {
    const QDateTime date = utc("2024-05-06T07:08:09.123Z");
    const WiFiDevice camera =
        store().saveWiFiRecord(QStringLiteral("10.0.0.7"), QStringLiteral("cam"), false, date).record;
    store().saveWiFiRecord(QStringLiteral("10.0.0.8"), QStringLiteral("printer"), false, date);
    const QString verdict = QStringLiteral(R"({"score":"likely","reasons":[]})");
    ASSERT_TRUE(store().updateWiFiCamera(camera, verdict));
    reopen();

    const auto wifi = wifiHistory();
    ASSERT_EQ(wifi.size(), 2u);
    EXPECT_EQ(wifi[0].cameraScannerWifi, verdict);
    EXPECT_EQ(wifi[1].cameraScannerWifi, std::nullopt);
}

TEST_F(HistoryStoreTest, TwoScansOfOneAddressStayTwoRecordsThatCompareEqual) {
    store().saveWiFiRecord(QStringLiteral("10.0.0.9"), QStringLiteral("a"), false, utc("2024-01-01T10:00:00Z"));
    store().saveWiFiRecord(QStringLiteral("10.0.0.9"), QStringLiteral("b"), true, utc("2024-01-02T10:00:00Z"));
    const auto wifi = wifiHistory();
    ASSERT_EQ(wifi.size(), 2u);
    EXPECT_NE(wifi[0].scannerDataWifi, wifi[1].scannerDataWifi);
    EXPECT_EQ(wifi[0], wifi[1]);
    EXPECT_EQ(QSet<SaveWifi>({wifi[0], wifi[1]}).size(), 1);
}

TEST_F(HistoryStoreTest, HistoryIsNewestFirstAcrossDaysMonthsAndYears) {
    const std::vector<const char*> written = {"2023-12-31T23:59:00Z", "2021-06-15T12:00:00Z", "2024-02-29T08:00:00Z",
                                              "2024-01-01T00:00:00Z", "2023-12-31T22:00:00Z", "2024-03-01T08:00:00Z"};
    for (const char* d : written) {
        store().saveWiFiRecord(QString::fromLatin1(d), std::nullopt, false, utc(d));
        store().saveBLERecord(utc(d), QUuid::createUuid(), QString::fromLatin1(d), false);
    }
    const std::vector<QString> expected = {"2024-03-01T08:00:00Z", "2024-02-29T08:00:00Z", "2024-01-01T00:00:00Z",
                                           "2023-12-31T23:59:00Z", "2023-12-31T22:00:00Z", "2021-06-15T12:00:00Z"};
    std::vector<QString> wifiOrder, bleOrder;
    for (const auto& r : wifiHistory())
        wifiOrder.push_back(*r.ipScannerWifi);
    for (const auto& r : bleHistory())
        bleOrder.push_back(*r.nameScannerBLE);
    EXPECT_EQ(wifiOrder, expected);
    EXPECT_EQ(bleOrder, expected);
}

TEST_F(HistoryStoreTest, PagesReadTheWholeHistoryInOrderAndNeverSplitAScan) {
    // Scans of different sizes; two of them within one minute share a label, so they are one
    // scan to the history and must come in one page.
    const std::vector<std::pair<const char*, int>> scans = {{"2024-05-01T09:00:00Z", 3}, {"2024-05-01T10:00:05Z", 2},
                                                            {"2024-05-01T10:00:40Z", 4}, {"2024-05-02T08:30:00Z", 1},
                                                            {"2024-06-01T12:00:00Z", 6}, {"2025-01-01T00:00:00Z", 2}};
    for (const auto& [when, hosts] : scans)
        for (int h = 0; h < hosts; ++h) {
            store().saveWiFiRecord(QStringLiteral("10.0.0.%1").arg(h), std::nullopt, false, utc(when));
            store().saveBLERecord(utc(when), QUuid::createUuid(), QStringLiteral("tag %1").arg(h), false);
        }
    auto wifiRow = [](const SaveWifi& r) { return r.scannerDataWifi + ' ' + r.ipScannerWifi.value_or(""); };
    auto bleRow = [](const SaveBLE& r) { return r.scannerDataBLE + ' ' + r.nameScannerBLE.value_or(""); };
    QStringList wholeWifi, wholeBle;
    for (const auto& r : wifiHistory())
        wholeWifi << wifiRow(r);
    for (const auto& r : bleHistory())
        wholeBle << bleRow(r);
    ASSERT_EQ(wholeWifi.size(), 18);

    // Reads pages of `size` records to the end: each page's rows, as `row` gives them.
    auto readPages = [&](auto fetch, auto row, int size) {
        std::vector<QStringList> pages;
        std::optional<CoreDataManager::HistoryPageKey> after;
        for (int guard = 0; guard < 40; ++guard) {
            std::optional<bool> more;
            fetch(after, size, [&](auto page) {
                ASSERT_TRUE(page) << page.error().description().toStdString();
                QStringList rows;
                for (const auto& r : page->records)
                    rows << row(r);
                pages.push_back(rows);
                after = page->next;
                more = page->next.has_value();
            });
            EXPECT_TRUE(waitUntil([&] { return more.has_value(); }, 20000));
            if (!more || !*more) break;
        }
        return pages;
    };
    for (int size : {1, 2, 5, 18, 100}) {
        SCOPED_TRACE(size);
        const auto pages = readPages(
            [this](auto after, int n, auto done) { store().fetchWiFiHistoryPage(after, n, done); }, wifiRow, size);
        QStringList joined;
        QSet<QString> labelsBefore;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i + 1 < pages.size()) {
                EXPECT_GE(pages[i].size(), size) << "only the last page may be short";
            }
            QSet<QString> labels;
            for (const auto& r : pages[i])
                labels.insert(r.section(' ', 0, -2));
            EXPECT_FALSE(labels.intersects(labelsBefore)) << "page " << i << " goes on with an earlier page's scan";
            labelsBefore.unite(labels);
            joined << pages[i];
        }
        EXPECT_EQ(joined, wholeWifi);
    }
    QStringList ble;
    for (const auto& page :
         readPages([this](auto after, int n, auto done) { store().fetchBLEHistoryPage(after, n, done); }, bleRow, 4))
        ble << page;
    EXPECT_EQ(ble, wholeBle);
}

TEST_F(HistoryStoreTest, RecordsOfOneScanKeepTheirWritingOrder) {
    const QDateTime date = utc("2024-01-01T10:00:00Z");
    for (const char* ip : {"10.0.0.3", "10.0.0.1", "10.0.0.2"})
        store().saveWiFiRecord(QString::fromLatin1(ip), {}, false, date);
    std::vector<QString> order;
    for (const auto& r : wifiHistory())
        order.push_back(*r.ipScannerWifi);
    EXPECT_EQ(order, (std::vector<QString>{"10.0.0.3", "10.0.0.1", "10.0.0.2"}));
}

TEST_F(HistoryStoreTest, ObjectWithoutADateIsNotShown) {
    store().saveWiFiRecord(QStringLiteral("10.0.0.1"), {}, false, utc("2024-01-01T10:00:00Z"));
    store().saveBLERecord(utc("2024-01-01T10:00:00Z"), QUuid::createUuid(), {}, false);
    RawStore raw(storePath);
    raw.exec("INSERT INTO WiFiDevice (ipWiFi) VALUES ('10.0.0.2')");
    raw.exec("INSERT INTO BLEDevice (nameBLE, dateBLE) VALUES ('x', 'not a date')");
    EXPECT_EQ(wifiHistory().size(), 1u);
    EXPECT_EQ(bleHistory().size(), 1u);
}

struct DeleteCase {
    const char* entity;
    std::size_t wifiLeft;
    std::size_t bleLeft;
    const char* placesLeft; // the kinds of the ScanPlace rows that stay
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.entity;
}

class DeleteKindTest : public StoreTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKindTest, DeletingOneKindLeavesTheOtherAndTheTrackedDevices) {
    const QDateTime date = utc("2024-01-01T10:00:00Z");
    for (int i = 0; i < 3; ++i) {
        store().saveWiFiRecord(QStringLiteral("10.0.0.%1").arg(i), {}, false, date);
        store().saveBLERecord(date, QUuid::createUuid(), {}, false);
    }
    for (ScanKind kind : {ScanKind::wifi, ScanKind::ble})
        store().saveScanPlace(kind, date, ScanContext::now(date));
    store().saveScanPlace(ScanKind::wifi, QDateTime(), ScanContext::now(date)); // undated
    DeviceRepository repository(store());
    ASSERT_TRUE(repository.create(Device(QUuid::createUuid(), QStringLiteral("mine"))));

    store().deleteAllRecords(QString::fromLatin1(GetParam().entity));
    EXPECT_EQ(wifiHistory().size(), GetParam().wifiLeft);
    EXPECT_EQ(bleHistory().size(), GetParam().bleLeft);
    EXPECT_EQ(repository.fetchAll().size(), 1u);
    reopen();
    EXPECT_EQ(wifiHistory().size(), GetParam().wifiLeft);
    // Where the deleted kind's scans were made goes with them, undated rows too.
    const auto placesLeft = RawStore(storePath).texts(
        "SELECT coalesce(group_concat(kindScan, ' '), '') FROM (SELECT kindScan FROM ScanPlace ORDER BY pk)");
    EXPECT_EQ(placesLeft.at(0).toStdString(), GetParam().placesLeft);
    EXPECT_TRUE(console->lines().isEmpty()) << console->lines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeleteKindTest,
                         ::testing::Values(DeleteCase{"WiFiDevice", 0, 3, "ble"},
                                           DeleteCase{"BLEDevice", 3, 0, "wifi wifi"}),
                         [](const auto& info) { return std::string(info.param.entity); });

// One stored scan goes, by its dates [from, until), with the place it was made at: the scans
// around it, their counts and places and the other kind stay, also across a launch; a record
// or place at `until` belongs to the next scan.
class DeleteScanTest : public StoreTest, public ::testing::WithParamInterface<const char*> {
  protected:
    bool wifi() const { return QLatin1String(GetParam()) == WiFiDevice::entityName; }
    void write(const QString& entity, const QDateTime& date, int device, bool tracked) {
        if (entity == WiFiDevice::entityName)
            store().saveWiFiRecord(QStringLiteral("10.0.0.%1").arg(device + 2), {}, tracked, date);
        else
            store().saveBLERecord(date, QUuid::createUuidV5(QUuid(), QString::number(device)), {}, tracked);
    }
    ScanSummary scans(bool wifiKind) { return wifiKind ? summarizeScans(wifiHistory()) : summarizeScans(bleHistory()); }
};

TEST_P(DeleteScanTest, DeletingOneScanLeavesTheOthersAndTheirCounts) {
    const QDateTime first = utc("2024-03-01T10:00:00Z");
    const QDateTime second = first.addSecs(600), third = second.addSecs(600);
    // Scans of 3, 2 and 4 devices, the first device of each tracked; both kinds alike.
    for (const QString& entity : {WiFiDevice::entityName, BLEDevice::entityName}) {
        const std::pair<QDateTime, int> scansWritten[] = {{first, 3}, {second, 2}, {third, 4}};
        for (int scan = 0; const auto& [date, devices] : scansWritten) {
            for (int d = 0; d < devices; ++d)
                write(entity, date, d, d == 0);
            ScanContext place = ScanContext::now(date);
            place.latitude = 52.5;
            place.longitude = 13.4;
            place.gatewayMac = QStringLiteral("aa:bb:cc:00:00:0%1").arg(++scan);
            store().saveScanPlace(entity == WiFiDevice::entityName ? ScanKind::wifi : ScanKind::ble, date, place);
        }
        write(entity, QDateTime(), 9, false); // a record without a date belongs to no scan
    }
    const ScanSummary before = scans(wifi()), otherBefore = scans(!wifi());
    ASSERT_EQ(before.labels.size(), 3);

    ASSERT_TRUE(store().deleteRange(QString::fromLatin1(GetParam()), second, third));

    for (int launch = 0; launch < 2; ++launch) {
        const ScanSummary after = scans(wifi());
        EXPECT_EQ(after.labels, (QStringList{before.labels[0], before.labels[2]})) << launch;
        EXPECT_EQ(after.counts, (std::vector<ScanCount>{before.counts[0], before.counts[2]})) << launch;
        EXPECT_EQ(after.counts[0].total, 4) << launch;
        EXPECT_EQ(scans(!wifi()).counts, otherBefore.counts) << launch;
        // Places by kind ("ble" before "wifi"), then date: the second scan's is gone.
        const QStringList kept{QStringLiteral("aa:bb:cc:00:00:01"), QStringLiteral("aa:bb:cc:00:00:03")},
            all{QStringLiteral("aa:bb:cc:00:00:01"), QStringLiteral("aa:bb:cc:00:00:02"),
                QStringLiteral("aa:bb:cc:00:00:03")};
        const QStringList expected = wifi() ? all + kept : kept + all;
        const auto places = RawStore(storePath).texts(
            "SELECT gatewayScan FROM ScanPlace WHERE latitudeScan = 52.5 ORDER BY kindScan, dateScan");
        EXPECT_EQ(QStringList(places.begin(), places.end()).join(' ').toStdString(), expected.join(' ').toStdString())
            << launch;
        reopen();
    }
    const std::string table = wifi() ? "WiFiDevice WHERE dateWiFi" : "BLEDevice WHERE dateBLE";
    EXPECT_EQ(RawStore(storePath).integer("SELECT count(*) FROM " + table + " IS NULL"), 1);

    // Deleting it again finds nothing and writes nothing, even with the file locked by another.
    RawStore other(storePath);
    other.exec("BEGIN IMMEDIATE");
    EXPECT_TRUE(store().deleteRange(QString::fromLatin1(GetParam()), second, third));
    other.exec("ROLLBACK");
    EXPECT_TRUE(console->lines().isEmpty()) << console->lines().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeleteScanTest, ::testing::Values("WiFiDevice", "BLEDevice"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(HistoryStoreTest, DeletingAnEmptyKindSavesNothing) {
    store().saveWiFiRecord(QStringLiteral("10.0.0.1"), {}, false, utc("2024-01-01T10:00:00Z"));
    // Another holder of the write lock: any save attempt would wait for it and then fail.
    RawStore other(storePath);
    other.exec("BEGIN IMMEDIATE");
    EXPECT_NO_THROW(store().deleteAllRecords(QStringLiteral("BLEDevice")));
    other.exec("ROLLBACK");
    EXPECT_EQ(wifiHistory().size(), 1u);
}

TEST_F(HistoryStoreTest, FailedReadsPrintTheirLineAndCompleteWithTheError) {
    store().saveWiFiRecord(QStringLiteral("10.0.0.1"), {}, false, utc("2024-01-01T10:00:00Z"));
    store().saveBLERecord(utc("2024-01-01T10:00:00Z"), {}, {}, false);
    RawStore(storePath).exec("ALTER TABLE WiFiDevice RENAME TO Moved; ALTER TABLE BLEDevice RENAME TO Moved2");

    // A screen waiting for its list must hear of the failure, once, on the main thread.
    std::vector<Error> failures;
    int completions = 0;
    store().fetchWiFiHistory([&](Result<std::vector<SaveWifi>> r) {
        ++completions;
        EXPECT_TRUE(clock->isMainThread());
        if (!r) failures.push_back(r.error());
    });
    store().fetchBLEHistory([&](Result<std::vector<SaveBLE>> r) {
        ++completions;
        if (!r) failures.push_back(r.error());
    });
    ASSERT_TRUE(waitUntil([&] { return completions == 2; }, 20000));
    clock->drainBackground(20000);
    clock->runPending();
    EXPECT_EQ(completions, 2);
    ASSERT_EQ(failures.size(), 2u);
    for (const Error& error : failures) {
        EXPECT_TRUE(error.is(StoreReason::readFailed)) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("no such table"))) << error.description().toStdString();
    }
    EXPECT_TRUE(console->contains(QStringLiteral("WiFi fetch error: ")));
    EXPECT_TRUE(console->contains(QStringLiteral("BLE fetch error: ")));

    console->clear();
    store().deleteAllRecords(QStringLiteral("WiFiDevice"));
    ASSERT_EQ(console->lines().size(), 1);
    EXPECT_TRUE(console->lines().first().startsWith(QStringLiteral("Delete error: ")));
    EXPECT_EQ(RawStore(storePath).integer("SELECT count(*) FROM Moved"), 1);
}

TEST_F(HistoryStoreTest, NamesReadBackLoseHiddenCharactersPlantedInTheFile) {
    const QString planted = QStringLiteral("cam\u202egnp\u200b\x1b[2J.exe");
    store().saveWiFiRecord(QStringLiteral("10.0.0.1"), planted, false, utc("2024-01-01T10:00:00Z"));
    store().saveBLERecord(utc("2024-01-01T10:00:00Z"), QUuid::createUuid(), planted, false);
    DeviceRepository repository(store());
    ASSERT_TRUE(repository.create(Device(QUuid::createUuid(), planted)));

    const QString shown = QStringLiteral("camgnp[2J.exe");
    EXPECT_EQ(wifiHistory().at(0).nameScanner, shown);
    EXPECT_EQ(bleHistory().at(0).nameScannerBLE, shown);
    EXPECT_EQ(repository.fetchAll().at(0)->name, shown);
}

TEST_F(HistoryStoreTest, MainAndBackgroundWritersTogetherNeverFailOrBlockEachOther) {
    constexpr int rounds = 150;
    DeviceRepository repository(store());
    store().backgroundContext(); // made here, so that both writers start at once
    std::thread tracker([&] {
        for (int i = 0; i < rounds; ++i) {
            Device device(QUuid::createUuid(), QStringLiteral("d%1").arg(i), std::nullopt, Location{1.0 * i, 2.0});
            EXPECT_TRUE(repository.create(device));
            device.location = Location{3.0, 4.0};
            EXPECT_TRUE(repository.update(device));
        }
    });
    for (int i = 0; i < rounds; ++i)
        store().saveWiFiRecord(QStringLiteral("10.0.%1.1").arg(i), {}, false, QDateTime::currentDateTimeUtc());
    tracker.join();
    EXPECT_TRUE(console->lines().isEmpty()) << console->lines().join('\n').toStdString();
    EXPECT_EQ(repository.fetchAll().size(), std::size_t(rounds));
    EXPECT_EQ(wifiHistory().size(), std::size_t(rounds));
}

} // namespace
} // namespace lumivex::testing
