#include "ManagedObjectModel.h"

namespace lumivex {

using Type = EntityDescription::AttributeType;

std::shared_ptr<const ManagedObjectModel> ManagedObjectModel::korvanta() {
    static const auto model = std::make_shared<const ManagedObjectModel>(
        QStringLiteral("Korvanta"),
        std::vector<EntityDescription>{
            {QStringLiteral("WiFiDevice"),
             QStringLiteral("WiFiDevice"),
             {{QStringLiteral("dateWiFi"), Type::date, false},
              {QStringLiteral("ipWiFi"), Type::string, true},
              {QStringLiteral("nameWiFi"), Type::string, true},
              {QStringLiteral("isTrackedWiFi"), Type::boolean, false},
              {QStringLiteral("macWiFi"), Type::string, true},
              {QStringLiteral("networkWiFi"), Type::string, true},
              {QStringLiteral("cameraWiFi"), Type::string, true},
              {QStringLiteral("brandWiFi"), Type::string, true}}},
            {QStringLiteral("BLEDevice"),
             QStringLiteral("BLEDevice"),
             {{QStringLiteral("dateBLE"), Type::date, false},
              {QStringLiteral("idBLE"), Type::uuid, true},
              {QStringLiteral("nameBLE"), Type::string, true},
              {QStringLiteral("isTrackedBLE"), Type::boolean, false},
              {QStringLiteral("rssiBLE"), Type::doubleValue, true},
              {QStringLiteral("kindBLE"), Type::string, true}}},
            {QStringLiteral("Device"),
             QStringLiteral("Device_ManagedObjects"),
             {{QStringLiteral("id"), Type::uuid, true},
              {QStringLiteral("name"), Type::string, true},
              {QStringLiteral("latitude"), Type::doubleValue, false},
              {QStringLiteral("longitude"), Type::doubleValue, false}}},
            {QStringLiteral("ScanPlace"),
             QStringLiteral("ScanPlace"),
             {{QStringLiteral("kindScan"), Type::string, false},
              {QStringLiteral("dateScan"), Type::date, false},
              {QStringLiteral("latitudeScan"), Type::doubleValue, true},
              {QStringLiteral("longitudeScan"), Type::doubleValue, true},
              {QStringLiteral("accuracyScan"), Type::doubleValue, true},
              {QStringLiteral("zoneScan"), Type::string, true},
              {QStringLiteral("offsetScan"), Type::doubleValue, true},
              {QStringLiteral("gatewayScan"), Type::string, true},
              {QStringLiteral("versionScan"), Type::string, true}}},
        },
        std::vector<std::vector<std::string>>{
            // 0 -> 1: the three entities. Dates are milliseconds since 1970 (UTC), UUIDs
            // 16 raw bytes; NULL is an absent value. Columns stay nullable so that a
            // record missing a value is still readable (the readers skip or default it).
            // The history indexes hold whole rows in newest-first order (and, within one
            // date, the order of writing), so a history read is one sequential scan.
            {
                R"(CREATE TABLE "WiFiDevice" ("pk" INTEGER PRIMARY KEY, "dateWiFi" INTEGER, "ipWiFi" TEXT, "nameWiFi" TEXT, "isTrackedWiFi" INTEGER))",
                R"(CREATE INDEX "WiFiDevice_history" ON "WiFiDevice" ("dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi"))",
                R"(CREATE TABLE "BLEDevice" ("pk" INTEGER PRIMARY KEY, "dateBLE" INTEGER, "idBLE" BLOB, "nameBLE" TEXT, "isTrackedBLE" INTEGER))",
                R"(CREATE INDEX "BLEDevice_history" ON "BLEDevice" ("dateBLE" DESC, "pk", "idBLE", "nameBLE", "isTrackedBLE"))",
                R"(CREATE TABLE "Device" ("pk" INTEGER PRIMARY KEY, "id" BLOB, "name" TEXT, "latitude" REAL, "longitude" REAL))",
            },
            // 1 -> 2: a Wi-Fi host's hardware address and the network it was seen on, so that
            // a scan can say which hosts are new since the last scan of the same network.
            // Older records keep both absent. The history index holds the new columns too,
            // and a second one finds one network's scans newest first.
            {
                R"(ALTER TABLE "WiFiDevice" ADD COLUMN "macWiFi" TEXT)",
                R"(ALTER TABLE "WiFiDevice" ADD COLUMN "networkWiFi" TEXT)",
                R"(DROP INDEX "WiFiDevice_history")",
                R"(CREATE INDEX "WiFiDevice_history" ON "WiFiDevice" ("dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi", "networkWiFi"))",
                R"(CREATE INDEX "WiFiDevice_network" ON "WiFiDevice" ("networkWiFi", "dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi"))",
            },
            // 2 -> 3: why a host looked like a camera, when it did (the verdict as JSON), so
            // that a stored scan still marks it. Older records have none. Both indexes are
            // made anew with the column, so that the reads stay within them.
            {
                R"(ALTER TABLE "WiFiDevice" ADD COLUMN "cameraWiFi" TEXT)",
                R"(DROP INDEX "WiFiDevice_history")",
                R"(CREATE INDEX "WiFiDevice_history" ON "WiFiDevice" ("dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi", "networkWiFi", "cameraWiFi"))",
                R"(DROP INDEX "WiFiDevice_network")",
                R"(CREATE INDEX "WiFiDevice_network" ON "WiFiDevice" ("networkWiFi", "dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi", "cameraWiFi"))",
            },
            // 3 -> 4: watching for trackers that travel with the user (SightingStore reads and
            // writes these; the other tables are not touched). A tracker is one row per
            // identity its family links by, its reasons as the kinds table's codes; a sighting
            // is one stay of a tracker at one place, from the first scan that heard it there to
            // the last. Times are milliseconds since 1970 (UTC). Sightings and trackers heard
            // last more than 30 days ago are deleted; a tracker the user marked as theirs is
            // kept. Rows are kept small: a busy station adds thousands of passing tags a day.
            {
                R"(CREATE TABLE "WatchTracker" ("pk" INTEGER PRIMARY KEY, "family" INTEGER NOT NULL, "identity" BLOB NOT NULL, "counter" INTEGER, "kind" TEXT, "reasons" TEXT, "name" TEXT, "radioId" BLOB, "firstSeen" INTEGER NOT NULL, "lastSeen" INTEGER NOT NULL, "mine" INTEGER NOT NULL DEFAULT 0, "alertedAt" INTEGER))",
                R"(CREATE UNIQUE INDEX "WatchTracker_identity" ON "WatchTracker" ("family", "identity"))",
                R"(CREATE TABLE "WatchSighting" ("pk" INTEGER PRIMARY KEY, "tracker" INTEGER NOT NULL, "firstSeen" INTEGER NOT NULL, "lastSeen" INTEGER NOT NULL, "scans" INTEGER NOT NULL, "separated" INTEGER, "rssi" INTEGER, "latitude" REAL, "longitude" REAL, "accuracy" REAL, "network" TEXT))",
                R"(CREATE INDEX "WatchSighting_tracker" ON "WatchSighting" ("tracker", "lastSeen"))",
                R"(CREATE INDEX "WatchSighting_lastSeen" ON "WatchSighting" ("lastSeen"))",
            },
            // 4 -> 5: what a busy day repeats is kept once and referred to. A network (the
            // gateway's hardware address and subnet) is a row of "WatchNetwork", a tracker's kind
            // and reasons a row of "WatchVerdict"; sightings and trackers hold their numbers. The
            // identity index keys on the identity's first 8 bytes (random key bytes for most
            // families), the reader compares the rest, so that a key is not stored twice. The
            // two tables are made anew with their rows, numbers kept; nothing else is touched.
            {
                R"(CREATE TABLE "WatchNetwork" ("pk" INTEGER PRIMARY KEY, "key" TEXT NOT NULL UNIQUE))",
                R"(CREATE TABLE "WatchVerdict" ("pk" INTEGER PRIMARY KEY, "kind" TEXT NOT NULL, "reasons" TEXT NOT NULL, UNIQUE ("kind", "reasons")))",
                R"(INSERT INTO "WatchNetwork" ("key") SELECT DISTINCT "network" FROM "WatchSighting" WHERE "network" IS NOT NULL)",
                R"(INSERT OR IGNORE INTO "WatchVerdict" ("kind", "reasons") SELECT DISTINCT coalesce("kind", 'tracker'), coalesce("reasons", '') FROM "WatchTracker")",
                R"(CREATE TABLE "WatchTracker5" ("pk" INTEGER PRIMARY KEY, "family" INTEGER NOT NULL, "identity" BLOB NOT NULL, "counter" INTEGER, "verdict" INTEGER, "name" TEXT, "radioId" BLOB, "firstSeen" INTEGER NOT NULL, "lastSeen" INTEGER NOT NULL, "mine" INTEGER NOT NULL DEFAULT 0, "alertedAt" INTEGER))",
                R"(INSERT INTO "WatchTracker5" SELECT t."pk", t."family", t."identity", t."counter", v."pk", t."name", t."radioId", t."firstSeen", t."lastSeen", t."mine", t."alertedAt" FROM "WatchTracker" t LEFT JOIN "WatchVerdict" v ON v."kind" = coalesce(t."kind", 'tracker') AND v."reasons" = coalesce(t."reasons", ''))",
                R"(DROP TABLE "WatchTracker")",
                R"(ALTER TABLE "WatchTracker5" RENAME TO "WatchTracker")",
                R"(CREATE INDEX "WatchTracker_identity" ON "WatchTracker" ("family", substr("identity", 1, 8)))",
                R"(CREATE TABLE "WatchSighting5" ("pk" INTEGER PRIMARY KEY, "tracker" INTEGER NOT NULL, "firstSeen" INTEGER NOT NULL, "lastSeen" INTEGER NOT NULL, "scans" INTEGER NOT NULL, "separated" INTEGER, "rssi" INTEGER, "latitude" REAL, "longitude" REAL, "accuracy" REAL, "network" INTEGER))",
                R"(INSERT INTO "WatchSighting5" SELECT s."pk", s."tracker", s."firstSeen", s."lastSeen", s."scans", s."separated", s."rssi", s."latitude", s."longitude", s."accuracy", n."pk" FROM "WatchSighting" s LEFT JOIN "WatchNetwork" n ON n."key" = s."network")",
                R"(DROP TABLE "WatchSighting")",
                R"(ALTER TABLE "WatchSighting5" RENAME TO "WatchSighting")",
                R"(CREATE INDEX "WatchSighting_tracker" ON "WatchSighting" ("tracker", "lastSeen"))",
                R"(CREATE INDEX "WatchSighting_lastSeen" ON "WatchSighting" ("lastSeen"))",
            },
            // 5 -> 6: what an evidence report says about a scan beyond its list. A host's maker;
            // a Bluetooth device's strongest signal (dBm) and what its advertisements said it
            // is (the verdict as JSON); and, one row per scan, where and when it was made: the
            // position with its accuracy (metres) when the machine knew it, the time zone (IANA
            // name and offset in seconds east of UTC), the gateway's hardware address and the
            // app's version. Older scans have none of it. The history indexes are made anew
            // with the new columns, so that the reads stay within them.
            {
                R"(ALTER TABLE "WiFiDevice" ADD COLUMN "brandWiFi" TEXT)",
                R"(DROP INDEX "WiFiDevice_history")",
                R"(CREATE INDEX "WiFiDevice_history" ON "WiFiDevice" ("dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi", "networkWiFi", "cameraWiFi", "brandWiFi"))",
                R"(DROP INDEX "WiFiDevice_network")",
                R"(CREATE INDEX "WiFiDevice_network" ON "WiFiDevice" ("networkWiFi", "dateWiFi" DESC, "pk", "ipWiFi", "nameWiFi", "isTrackedWiFi", "macWiFi", "cameraWiFi", "brandWiFi"))",
                R"(ALTER TABLE "BLEDevice" ADD COLUMN "rssiBLE" REAL)",
                R"(ALTER TABLE "BLEDevice" ADD COLUMN "kindBLE" TEXT)",
                R"(DROP INDEX "BLEDevice_history")",
                R"(CREATE INDEX "BLEDevice_history" ON "BLEDevice" ("dateBLE" DESC, "pk", "idBLE", "nameBLE", "isTrackedBLE", "rssiBLE", "kindBLE"))",
                R"(CREATE TABLE "ScanPlace" ("pk" INTEGER PRIMARY KEY, "kindScan" TEXT, "dateScan" INTEGER, "latitudeScan" REAL, "longitudeScan" REAL, "accuracyScan" REAL, "zoneScan" TEXT, "offsetScan" REAL, "gatewayScan" TEXT, "versionScan" TEXT))",
                R"(CREATE INDEX "ScanPlace_scan" ON "ScanPlace" ("kindScan", "dateScan"))",
            },
        });
    return model;
}

ManagedObjectModel::ManagedObjectModel(QString name, std::vector<EntityDescription> entities,
                                       std::vector<std::vector<std::string>> migrations)
    : name_(std::move(name)), entities_(std::move(entities)), migrations_(std::move(migrations)) {}

const EntityDescription* ManagedObjectModel::entity(const QString& name) const {
    for (const auto& e : entities_)
        if (e.name == name) return &e;
    return nullptr;
}

} // namespace lumivex
