#include "SightingStore.h"

#include "Manager/CoreData/ManagedObjectModel.h"
#include "Manager/CoreData/PersistentContainer.h"

#include "Manager/Bluetooth/DeviceKindTable.h"

#include <QStringList>

#include <sqlite3.h>

#include <limits>

namespace lumivex {

namespace {

using Kind = SqliteStatement::Kind;

// A tracker's kind and reasons, and a sighting's network, are kept once in tables of their own
// ("WatchVerdict", "WatchNetwork") and read back through these joins.
const std::string trackerSelect =
    R"(SELECT t."pk", t."family", t."identity", t."counter", v."kind", v."reasons", t."name", t."radioId", )"
    R"(t."firstSeen", t."lastSeen", t."mine", t."alertedAt" FROM "WatchTracker" t )"
    R"(LEFT JOIN "WatchVerdict" v ON v."pk" = t."verdict")";
const std::string sightingSelect =
    R"(SELECT s."pk", s."tracker", s."firstSeen", s."lastSeen", s."scans", s."separated", s."rssi", )"
    R"(s."latitude", s."longitude", s."accuracy", n."key" FROM "WatchSighting" s )"
    R"(LEFT JOIN "WatchNetwork" n ON n."pk" = s."network")";

// The identity index keys on this many leading bytes; the query compares the whole identity.
constexpr int identityKeyBytes = 8;

std::int64_t ms(const QDateTime& time) {
    return time.toMSecsSinceEpoch();
}

QDateTime fromMs(std::int64_t value) {
    return QDateTime::fromMSecsSinceEpoch(value, Qt::UTC);
}

// The reasons' codes only ("findMyOfflineFinding,tagAppearance"): their words come from the
// kinds table when read, so that a passing tag costs a few bytes, not a sentence.
QString reasonsText(const std::vector<DeviceReason>& reasons) {
    QStringList codes;
    for (const auto& r : reasons)
        codes << r.code;
    return codes.join(QLatin1Char(','));
}

std::vector<DeviceReason> reasonsFrom(const QString& text) {
    static const std::shared_ptr<const DeviceKindTable> table = DeviceKindTable::shipped();
    std::vector<DeviceReason> reasons;
    for (const QString& code : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        DeviceReason reason{code, code};
        for (const auto& rule : table->rules())
            if (rule.reason.code == code) reason.text = rule.reason.text;
        reasons.push_back(reason);
    }
    return reasons;
}

DeviceKind kindFrom(const QString& text) {
    for (DeviceKind k : {DeviceKind::tracker, DeviceKind::camera, DeviceKind::audio})
        if (toString(k) == text) return k;
    return DeviceKind::unknown;
}

std::optional<std::int64_t> optionalInteger(const SqliteStatement& s, int column) {
    return s.kind(column) == Kind::integer ? std::optional(s.integer(column)) : std::nullopt;
}

std::optional<double> optionalReal(const SqliteStatement& s, int column) {
    if (s.kind(column) == Kind::real) return s.real(column);
    if (s.kind(column) == Kind::integer) return double(s.integer(column));
    return std::nullopt;
}

void bindOptional(SqliteStatement& s, int index, std::optional<std::int64_t> value) {
    if (value)
        s.bind(index, *value);
    else
        s.bindNull(index);
}

WatchTracker readTracker(const SqliteStatement& s) {
    WatchTracker t;
    t.id = s.integer(0);
    const auto family = s.integer(1);
    t.family = family >= 1 && family <= 4 ? TrackerFamily(family) : TrackerFamily::other;
    t.identity = s.blob(2);
    if (const auto counter = optionalInteger(s, 3)) t.counter = std::uint32_t(*counter);
    t.kind = s.kind(4) == Kind::text ? kindFrom(s.text(4)) : DeviceKind::tracker;
    if (s.kind(5) == Kind::text) t.reasons = reasonsFrom(s.text(5));
    if (s.kind(6) == Kind::text) t.name = s.text(6);
    if (s.kind(7) == Kind::blob) t.radioId = QUuid::fromRfc4122(s.blob(7));
    t.firstSeen = fromMs(s.integer(8));
    t.lastSeen = fromMs(s.integer(9));
    t.mine = s.integer(10) != 0;
    if (const auto alerted = optionalInteger(s, 11)) t.alertedAt = fromMs(*alerted);
    return t;
}

WatchSighting readSighting(const SqliteStatement& s) {
    WatchSighting w;
    w.id = s.integer(0);
    w.tracker = s.integer(1);
    w.firstSeen = fromMs(s.integer(2));
    w.lastSeen = fromMs(s.integer(3));
    w.scans = int(s.integer(4));
    const auto separated = optionalInteger(s, 5);
    w.separation = !separated ? Separation::unknown : *separated ? Separation::separated : Separation::withOwner;
    if (const auto rssi = optionalInteger(s, 6)) w.rssi = int(*rssi);
    const auto lat = optionalReal(s, 7), lon = optionalReal(s, 8);
    if (lat && lon) w.place.position = WatchPlace::Position{*lat, *lon, optionalReal(s, 9).value_or(0)};
    if (s.kind(10) == Kind::text) w.place.network = s.text(10);
    return w;
}

// Runs a statement that returns no rows.
Status run(SqliteConnection& db, SqliteStatement& statement) {
    const int code = statement.step();
    if (code != SQLITE_DONE && code != SQLITE_ROW) return db.lastError(code);
    return {};
}

} // namespace

Result<std::unique_ptr<SightingStore>> SightingStore::open(const QString& storePath, const QDateTime& now) {
    {
        // The container checks the file and runs the migrations; its own connection is not kept.
        PersistentContainer container(QStringLiteral("Korvanta"), ManagedObjectModel::korvanta(), storePath);
        if (auto loaded = container.loadPersistentStores(); !loaded) return loaded.error();
    }
    auto db = SqliteConnection::open(storePath);
    if (!db) return db.error();
    if (auto applied = (*db)->applySettings(); !applied) return applied.error();
    std::unique_ptr<SightingStore> store(new SightingStore(std::move(*db)));
    if (now.isValid())
        if (auto expired = store->expire(expiredBefore(now)); !expired) return expired.error();
    return store;
}

Status SightingStore::transaction(const std::function<Status()>& work) {
    if (auto begun = db_->exec("BEGIN IMMEDIATE"); !begun) return begun;
    // The numbers of networks and verdicts are remembered only while this process holds the
    // file: another one may clear or expire them in between.
    inTransaction_ = true;
    knownIds_.clear();
    Status result = work();
    if (result) result = db_->exec("COMMIT");
    if (!result) (void)db_->exec("ROLLBACK");
    inTransaction_ = false;
    knownIds_.clear();
    return result;
}

Result<std::int64_t> SightingStore::rowFor(const char* table, const std::vector<QString>& columns,
                                           const std::vector<QString>& values) {
    QString cacheKey = QString::fromLatin1(table);
    for (const auto& v : values)
        cacheKey += QLatin1Char('\n') + v;
    if (inTransaction_)
        if (const auto known = knownIds_.find(cacheKey); known != knownIds_.end()) return known->second;

    std::string names, marks, match;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string column = "\"" + columns[i].toStdString() + "\"";
        names += (i ? ", " : "") + column;
        marks += i ? ", ?" : "?";
        match += (i ? " AND " : "") + column + " = ?";
    }
    Error error;
    auto insert = db_->prepare(
        std::string(R"(INSERT OR IGNORE INTO ")") + table + "\" (" + names + ") VALUES (" + marks + ")", &error);
    if (!insert.valid()) return error;
    for (std::size_t i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    if (auto done = run(*db_, insert); !done) return done.error();
    auto select = db_->prepare(std::string(R"(SELECT "pk" FROM ")") + table + "\" WHERE " + match, &error);
    if (!select.valid()) return error;
    for (std::size_t i = 0; i < values.size(); ++i)
        select.bind(int(i) + 1, values[i]);
    const int code = select.step();
    if (code != SQLITE_ROW) return db_->lastError(code, StoreReason::readFailed);
    const std::int64_t id = select.integer(0);
    if (inTransaction_) knownIds_[cacheKey] = id;
    return id;
}

Result<std::int64_t> SightingStore::networkId(const QString& network) {
    return rowFor("WatchNetwork", {QStringLiteral("key")}, {network});
}

Result<std::int64_t> SightingStore::verdictId(DeviceKind kind, const std::vector<DeviceReason>& reasons) {
    return rowFor("WatchVerdict", {QStringLiteral("kind"), QStringLiteral("reasons")},
                  {toString(kind), reasonsText(reasons)});
}

Result<std::vector<WatchTracker>> SightingStore::readTrackers(SqliteStatement& statement) {
    std::vector<WatchTracker> list;
    int code = SQLITE_ROW;
    while ((code = statement.step()) == SQLITE_ROW)
        list.push_back(readTracker(statement));
    if (code != SQLITE_DONE) return db_->lastError(code, StoreReason::readFailed);
    return list;
}

Result<std::optional<WatchTracker>> SightingStore::tracker(std::int64_t id) {
    Error error;
    auto s = db_->prepare(trackerSelect + R"( WHERE t."pk" = ?)", &error);
    if (!s.valid()) return error;
    s.bind(1, id);
    auto list = readTrackers(s);
    if (!list) return list.error();
    return list->empty() ? std::nullopt : std::optional(list->front());
}

Result<std::optional<WatchTracker>> SightingStore::trackerByIdentity(TrackerFamily family, const QByteArray& identity) {
    Error error;
    auto s = db_->prepare(trackerSelect + R"( WHERE t."family" = ? AND substr(t."identity", 1, 8) = ? )"
                                          R"(AND t."identity" = ?)",
                          &error);
    if (!s.valid()) return error;
    s.bind(1, std::int64_t(family));
    s.bindBlob(2, identity.left(identityKeyBytes));
    s.bindBlob(3, identity);
    auto list = readTrackers(s);
    if (!list) return list.error();
    return list->empty() ? std::nullopt : std::optional(list->front());
}

Result<std::vector<WatchTracker>> SightingStore::trackersWithCounter(TrackerFamily family,
                                                                     const std::vector<std::uint32_t>& counters,
                                                                     const QDateTime& since) {
    std::vector<WatchTracker> found;
    for (const std::uint32_t counter : counters) {
        Error error;
        auto s =
            db_->prepare(trackerSelect + R"( WHERE t."family" = ? AND t."counter" = ? AND t."lastSeen" >= ?)", &error);
        if (!s.valid()) return error;
        s.bind(1, std::int64_t(family));
        s.bind(2, std::int64_t(counter));
        s.bind(3, ms(since));
        auto list = readTrackers(s);
        if (!list) return list.error();
        found.insert(found.end(), list->begin(), list->end());
    }
    return found;
}

Result<std::vector<WatchTracker>> SightingStore::trackers() {
    Error error;
    auto s = db_->prepare(trackerSelect + R"( WHERE t."pk" IN (SELECT "tracker" FROM "WatchSighting"))"
                                          R"( ORDER BY t."lastSeen" DESC)",
                          &error);
    if (!s.valid()) return error;
    return readTrackers(s);
}

Status SightingStore::insertTracker(WatchTracker& tracker) {
    const auto verdict = verdictId(tracker.kind, tracker.reasons);
    if (!verdict) return verdict.error();
    Error error;
    auto s = db_->prepare(
        R"(INSERT INTO "WatchTracker" ("family", "identity", "counter", "verdict", "name", )"
        R"("radioId", "firstSeen", "lastSeen", "mine", "alertedAt") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
        &error);
    if (!s.valid()) return error;
    s.bind(1, std::int64_t(tracker.family));
    s.bindBlob(2, tracker.identity);
    bindOptional(s, 3, tracker.counter ? std::optional<std::int64_t>(*tracker.counter) : std::nullopt);
    s.bind(4, *verdict);
    if (tracker.name)
        s.bind(5, *tracker.name);
    else
        s.bindNull(5);
    s.bind(6, tracker.radioId);
    s.bind(7, ms(tracker.firstSeen));
    s.bind(8, ms(tracker.lastSeen));
    s.bind(9, std::int64_t(tracker.mine ? 1 : 0));
    bindOptional(s, 10, tracker.alertedAt ? std::optional(ms(*tracker.alertedAt)) : std::nullopt);
    if (auto done = run(*db_, s); !done) return done;
    tracker.id = db_->lastInsertRowId();
    return {};
}

Status SightingStore::updateTracker(const WatchTracker& tracker) {
    const auto verdict = verdictId(tracker.kind, tracker.reasons);
    if (!verdict) return verdict.error();
    Error error;
    auto s = db_->prepare(R"(UPDATE "WatchTracker" SET "identity" = ?, "counter" = ?, "verdict" = ?, )"
                          R"("name" = ?, "radioId" = ?, "lastSeen" = ? WHERE "pk" = ?)",
                          &error);
    if (!s.valid()) return error;
    s.bindBlob(1, tracker.identity);
    bindOptional(s, 2, tracker.counter ? std::optional<std::int64_t>(*tracker.counter) : std::nullopt);
    s.bind(3, *verdict);
    if (tracker.name)
        s.bind(4, *tracker.name);
    else
        s.bindNull(4);
    s.bind(5, tracker.radioId);
    s.bind(6, ms(tracker.lastSeen));
    s.bind(7, tracker.id);
    return run(*db_, s);
}

Status SightingStore::setMine(std::int64_t tracker, bool mine) {
    Error error;
    auto s = db_->prepare(R"(UPDATE "WatchTracker" SET "mine" = ? WHERE "pk" = ?)", &error);
    if (!s.valid()) return error;
    s.bind(1, std::int64_t(mine ? 1 : 0));
    s.bind(2, tracker);
    return run(*db_, s);
}

Result<bool> SightingStore::claimAlert(std::int64_t tracker, const QDateTime& at, const QDateTime& onlyIfNoneSince) {
    Error error;
    auto s = db_->prepare(R"(UPDATE "WatchTracker" SET "alertedAt" = ? WHERE "pk" = ? AND "mine" = 0 )"
                          R"(AND ("alertedAt" IS NULL OR "alertedAt" < ?))",
                          &error);
    if (!s.valid()) return error;
    s.bind(1, ms(at));
    s.bind(2, tracker);
    s.bind(3, ms(onlyIfNoneSince));
    if (auto done = run(*db_, s); !done) return done.error();
    return db_->queryInteger("SELECT changes()").valueOr(0) == 1;
}

Result<std::optional<WatchSighting>> SightingStore::latestSighting(std::int64_t tracker) {
    Error error;
    auto s = db_->prepare(sightingSelect + R"( WHERE s."tracker" = ? ORDER BY s."lastSeen" DESC, s."pk" DESC LIMIT 1)",
                          &error);
    if (!s.valid()) return error;
    s.bind(1, tracker);
    const int code = s.step();
    if (code == SQLITE_ROW) return std::optional(readSighting(s));
    if (code == SQLITE_DONE) return std::optional<WatchSighting>();
    return db_->lastError(code, StoreReason::readFailed);
}

Result<std::vector<WatchSighting>> SightingStore::sightings(std::int64_t tracker, const QDateTime& since) {
    Error error;
    auto s = db_->prepare(
        sightingSelect + R"( WHERE s."tracker" = ? AND s."lastSeen" >= ? ORDER BY s."firstSeen", s."pk")", &error);
    if (!s.valid()) return error;
    s.bind(1, tracker);
    s.bind(2, since.isValid() ? ms(since) : std::numeric_limits<std::int64_t>::min());
    std::vector<WatchSighting> list;
    int code = SQLITE_ROW;
    while ((code = s.step()) == SQLITE_ROW)
        list.push_back(readSighting(s));
    if (code != SQLITE_DONE) return db_->lastError(code, StoreReason::readFailed);
    return list;
}

Status SightingStore::insertSighting(WatchSighting& sighting) {
    std::optional<std::int64_t> network;
    if (sighting.place.network) {
        const auto id = networkId(*sighting.place.network);
        if (!id) return id.error();
        network = *id;
    }
    Error error;
    auto s =
        db_->prepare(R"(INSERT INTO "WatchSighting" ("tracker", "firstSeen", "lastSeen", "scans", "separated", )"
                     R"("rssi", "latitude", "longitude", "accuracy", "network") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))",
                     &error);
    if (!s.valid()) return error;
    s.bind(1, sighting.tracker);
    s.bind(2, ms(sighting.firstSeen));
    s.bind(3, ms(sighting.lastSeen));
    s.bind(4, std::int64_t(sighting.scans));
    bindOptional(s, 5,
                 sighting.separation == Separation::unknown
                     ? std::nullopt
                     : std::optional<std::int64_t>(sighting.separation == Separation::separated ? 1 : 0));
    bindOptional(s, 6, sighting.rssi ? std::optional<std::int64_t>(*sighting.rssi) : std::nullopt);
    if (const auto& p = sighting.place.position) {
        s.bind(7, p->latitude);
        s.bind(8, p->longitude);
        s.bind(9, p->accuracy);
    } else {
        s.bindNull(7);
        s.bindNull(8);
        s.bindNull(9);
    }
    bindOptional(s, 10, network);
    if (auto done = run(*db_, s); !done) return done;
    sighting.id = db_->lastInsertRowId();
    return {};
}

Status SightingStore::extendSighting(std::int64_t sighting, const QDateTime& lastSeen, std::optional<int> rssi) {
    Error error;
    auto s =
        db_->prepare(R"(UPDATE "WatchSighting" SET "lastSeen" = max("lastSeen", ?), "scans" = "scans" + 1, )"
                     R"("rssi" = CASE WHEN ? IS NULL THEN "rssi" WHEN "rssi" IS NULL THEN ? ELSE max("rssi", ?) END )"
                     R"(WHERE "pk" = ?)",
                     &error);
    if (!s.valid()) return error;
    s.bind(1, ms(lastSeen));
    for (int i : {2, 3, 4})
        bindOptional(s, i, rssi ? std::optional<std::int64_t>(*rssi) : std::nullopt);
    s.bind(5, sighting);
    return run(*db_, s);
}

Result<int> SightingStore::expire(const QDateTime& before) {
    int removed = 0;
    const Status done = transaction([&]() -> Status {
        Error error;
        // The networks of the sightings that go: each goes too once no sighting names it.
        std::vector<std::int64_t> networks;
        auto n = db_->prepare(R"(SELECT DISTINCT "network" FROM "WatchSighting" WHERE "lastSeen" < ? )"
                              R"(AND "network" IS NOT NULL)",
                              &error);
        if (!n.valid()) return error;
        n.bind(1, ms(before));
        int code = SQLITE_ROW;
        while ((code = n.step()) == SQLITE_ROW)
            networks.push_back(n.integer(0));
        if (code != SQLITE_DONE) return db_->lastError(code, StoreReason::readFailed);

        auto s = db_->prepare(R"(DELETE FROM "WatchSighting" WHERE "lastSeen" < ?)", &error);
        if (!s.valid()) return error;
        s.bind(1, ms(before));
        if (auto ran = run(*db_, s); !ran) return ran;
        removed = int(db_->queryInteger("SELECT changes()").valueOr(0));
        auto t = db_->prepare(R"(DELETE FROM "WatchTracker" WHERE "mine" = 0 AND "lastSeen" < ? AND "pk" NOT IN )"
                              R"((SELECT "tracker" FROM "WatchSighting"))",
                              &error);
        if (!t.valid()) return error;
        t.bind(1, ms(before));
        if (auto ran = run(*db_, t); !ran) return ran;
        for (const std::int64_t network : networks) {
            auto gone = db_->prepare(R"(DELETE FROM "WatchNetwork" WHERE "pk" = ? AND NOT EXISTS )"
                                     R"((SELECT 1 FROM "WatchSighting" WHERE "network" = ?))",
                                     &error);
            if (!gone.valid()) return error;
            gone.bind(1, network);
            gone.bind(2, network);
            if (auto ran = run(*db_, gone); !ran) return ran;
        }
        return {};
    });
    if (!done) return done.error();
    return removed;
}

Status SightingStore::clear() {
    return transaction([&]() -> Status {
        for (const char* table : {"WatchSighting", "WatchTracker", "WatchNetwork", "WatchVerdict"})
            if (auto s = db_->exec(std::string(R"(DELETE FROM ")") + table + "\""); !s) return s;
        return {};
    });
}

Result<std::int64_t> SightingStore::sightingCount() {
    return db_->queryInteger(R"(SELECT count(*) FROM "WatchSighting")");
}

} // namespace lumivex
