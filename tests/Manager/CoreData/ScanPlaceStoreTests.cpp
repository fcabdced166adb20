// What a scan keeps for its report beyond the history's list: a host's maker, a device's
// strongest signal and kind, and one row per scan with where and when it was made.
#include "StoreTestSupport.h"

#include "Manager/CoreData/ScanPlaceRecorder.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex::testing {
namespace {

const QDateTime date = QDateTime::fromString(QStringLiteral("2025-05-01T12:03:22.125Z"), Qt::ISODateWithMs);

using ScanPlaceStoreTest = StoreTest;

TEST_F(ScanPlaceStoreTest, MakersSignalsKindsAndPlacesSurviveALaunch) {
    store().saveWiFiRecord(QStringLiteral("10.0.0.7"), QStringLiteral("cam"), false, date,
                           QStringLiteral("C0:56:E3:00:00:07"), QStringLiteral("10.0.0.0/24"),
                           QStringLiteral("Hikvision"));
    const BLEDevice tag = store().saveBLERecord(date, QUuid::createUuid(), QStringLiteral("tag"), false, -80).record;
    (void)store().updateBLEReading(tag, -61, QStringLiteral(R"({"kind":"tracker","reasons":[]})"));

    // The place is kept with the scan's first record, the gateway as soon as it is known.
    ScanPlaceRecorder recorder(store(), ScanKind::wifi, date, [] {
        return std::optional(GeoLocation{48.8584, 2.2945, 12.5});
    });
    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM ScanPlace"), 0); // nothing stored, nothing kept
    recorder.noteGateway(QStringLiteral("3c:a6:2f:00:00:01"));
    recorder.scanStored();
    recorder.scanStored();                                     // once
    recorder.noteGateway(QStringLiteral("00:00:00:00:00:02")); // the first gateway told stays
    reopen();

    const auto wifi = wifiHistory();
    ASSERT_EQ(wifi.size(), 1u);
    EXPECT_EQ(wifi[0].brandScannerWifi, QStringLiteral("Hikvision"));
    EXPECT_EQ(wifi[0].dateScannerWifi, date);
    const auto ble = bleHistory();
    ASSERT_EQ(ble.size(), 1u);
    EXPECT_EQ(ble[0].rssiScannerBLE, -61);
    EXPECT_EQ(ble[0].kindScannerBLE, QStringLiteral(R"({"kind":"tracker","reasons":[]})"));

    EXPECT_EQ(raw.integer("SELECT count(*) FROM ScanPlace"), 1);
    EXPECT_EQ(raw.texts("SELECT kindScan || ' ' || dateScan || ' ' || latitudeScan || ' ' || longitudeScan || ' ' || "
                        "accuracyScan || ' ' || gatewayScan FROM ScanPlace"),
              std::vector<QString>{
                  QStringLiteral("wifi %1 48.8584 2.2945 12.5 3C:A6:2F:00:00:01").arg(date.toMSecsSinceEpoch())});
    EXPECT_EQ(raw.texts("SELECT versionScan FROM ScanPlace"), std::vector<QString>{QStringLiteral(LUMIVEX_VERSION)});
    EXPECT_EQ(raw.integer("SELECT count(*) FROM ScanPlace WHERE zoneScan IS NOT NULL AND offsetScan IS NOT NULL"), 1);
}

TEST_F(ScanPlaceStoreTest, WithoutAKnownPositionOnlyTheZoneAndVersionAreKept) {
    ScanPlaceRecorder recorder(store(), ScanKind::ble, date, [] { return std::optional<GeoLocation>(); });
    recorder.scanStored();
    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM ScanPlace WHERE kindScan = 'ble' AND latitudeScan IS NULL AND "
                          "longitudeScan IS NULL AND accuracyScan IS NULL AND gatewayScan IS NULL"),
              1);
}

// A file as an earlier version wrote it, at the schema version given: a host with a camera
// verdict, a device and, from the tracker watch's version on, a watched tracker.
class OlderStoreTest : public StoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(OlderStoreTest, KeepsItsScansAndLearnsWhatReportsNeed) {
    const int version = GetParam();
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    {
        RawStore raw(storePath);
        for (int step = 0; step < version; ++step)
            for (const auto& statement : ManagedObjectModel::korvanta()->migration(step))
                raw.exec(statement);
        raw.exec("INSERT INTO WiFiDevice (dateWiFi, ipWiFi, nameWiFi, isTrackedWiFi, macWiFi, networkWiFi, cameraWiFi) "
                 "VALUES (1700000000000, '10.0.0.1', 'old cam', 0, 'AA:BB:CC:00:00:01', '10.0.0.0/24', "
                 "'{\"score\":\"likely\",\"reasons\":[]}')");
        raw.exec("INSERT INTO BLEDevice (dateBLE, idBLE, nameBLE, isTrackedBLE) VALUES (1700000000000, "
                 "x'00112233445566778899aabbccddeeff', 'old tag', 0)");
        if (version >= 4)
            raw.exec("INSERT INTO WatchTracker (family, identity, firstSeen, lastSeen) VALUES (1, x'0102', "
                     "1700000000000, 1700000000000)");
        raw.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId));
        raw.exec("PRAGMA user_version=" + std::to_string(version));
    }
    store().saveScanPlace(ScanKind::wifi, date, ScanContext::now(date));

    const auto wifi = wifiHistory();
    ASSERT_EQ(wifi.size(), 1u);
    EXPECT_EQ(wifi[0].nameScanner, QStringLiteral("old cam"));
    EXPECT_EQ(wifi[0].macScannerWifi, QStringLiteral("AA:BB:CC:00:00:01"));
    EXPECT_TRUE(wifi[0].cameraScannerWifi.has_value());
    EXPECT_EQ(wifi[0].brandScannerWifi, std::nullopt);
    const auto ble = bleHistory();
    ASSERT_EQ(ble.size(), 1u);
    EXPECT_EQ(ble[0].nameScannerBLE, QStringLiteral("old tag"));
    EXPECT_EQ(ble[0].rssiScannerBLE, std::nullopt);
    EXPECT_EQ(ble[0].kindScannerBLE, std::nullopt);

    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), ManagedObjectModel::korvanta()->schemaVersion());
    EXPECT_EQ(raw.integer("SELECT count(*) FROM ScanPlace"), 1);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM WatchTracker"), version >= 4 ? 1 : 0);
    EXPECT_EQ(raw.texts("PRAGMA integrity_check"), std::vector<QString>{QStringLiteral("ok")});
    // The history's reads still stay within their indexes.
    const auto plan = raw.texts("EXPLAIN QUERY PLAN SELECT pk, dateWiFi, ipWiFi, nameWiFi, isTrackedWiFi, macWiFi, "
                                "networkWiFi, cameraWiFi, brandWiFi FROM WiFiDevice ORDER BY dateWiFi DESC, pk ASC",
                                3);
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(plan.back().contains(QStringLiteral("COVERING INDEX"))) << plan.back().toStdString();
}

// 3: before the tracker watch's tables; 4: with them.
INSTANTIATE_TEST_SUITE_P(SchemaVersions, OlderStoreTest, ::testing::Values(3, 4));

} // namespace
} // namespace lumivex::testing
