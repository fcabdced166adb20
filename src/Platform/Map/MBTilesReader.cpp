#include "MBTilesReader.h"

#include "MapError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include <sqlite3.h>

namespace lumivex {

namespace {
// How often SQLite calls back to have the budget checked, in steps.
constexpr int stepsPerCall = 1000;

Error unreadable(const QString& path, const QString& why) {
    return Error::make(MapErrorReason::tilesFileUnreadable,
                       QStringLiteral("The offline map \"%1\" cannot be read.").arg(path), why);
}

Error refused(const QString& path, const QString& why) {
    return Error::make(MapErrorReason::tilesFileRefused,
                       QStringLiteral("The offline map \"%1\" is refused: it computes its tiles instead of storing "
                                      "them.")
                           .arg(path),
                       why);
}

bool isVirtualTable(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
}

// A prepared statement, finalized when it goes.
class Statement {
  public:
    ~Statement() { sqlite3_finalize(statement_); }
    int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    sqlite3_stmt* get() const { return statement_; }
    QString text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? QString::fromUtf8(text) : QString();
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement kept for reuse when the query is done with, however it ends.
class Reset {
  public:
    explicit Reset(sqlite3_stmt* statement) : statement_(statement) {}
    ~Reset() { sqlite3_reset(statement_); }

  private:
    sqlite3_stmt* statement_;
};
} // namespace

MBTilesReader::MBTilesReader(QString path, sqlite3* db, const Limits& limits)
    : path_(std::move(path)), db_(db), limits_(limits) {}

MBTilesReader::~MBTilesReader() {
    sqlite3_finalize(tileQuery_);
    sqlite3_close(db_);
}

Result<std::unique_ptr<MBTilesReader>> MBTilesReader::open(const QString& path, const Limits& limits) {
    const QFileInfo info(path);
    if (!info.exists()) return unreadable(path, QStringLiteral("no such file"));
    if (!info.isFile()) return unreadable(path, QStringLiteral("not a regular file"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<MBTilesReader> reader(new MBTilesReader(path, db, limits));
    if (rc != SQLITE_OK) return unreadable(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(db, 2000);
    // Functions a view may call are the harmless ones; no value may outgrow a tile.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(std::clamp<qint64>(limits.maxTileBytes + 1, 1024, INT_MAX)));
    sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, &MBTilesReader::authorize, &reader->audit_);
    sqlite3_progress_handler(db, stepsPerCall, &MBTilesReader::progress, &reader->budget_);

    // Everything the opening reads shares one budget.
    reader->startBudget(limits.openSteps, limits.openSeconds);
    if (auto status = reader->checkTilesAreStored(); !status) return status.error();
    if (auto status = reader->readMetadata(); !status) return status.error();
    // Bound parameters only: the numbers never become part of the statement's text.
    reader->startBudget(limits.tileSteps, limits.tileSeconds);
    const int prepared = sqlite3_prepare_v2(
        db, "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3", -1,
        &reader->tileQuery_, nullptr);
    if (prepared != SQLITE_OK) return reader->failure(prepared, QStringLiteral("the tile query"));
    return reader;
}

void MBTilesReader::startBudget(std::uint64_t steps, double seconds) const {
    budget_.steps = 0;
    budget_.maxSteps = steps;
    budget_.deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    budget_.exhausted = false;
}

int MBTilesReader::progress(void* data) {
    auto& budget = *static_cast<Budget*>(data);
    budget.steps += stepsPerCall;
    if (budget.steps > budget.maxSteps || std::chrono::steady_clock::now() > budget.deadline) budget.exhausted = true;
    return budget.exhausted ? 1 : 0;
}

int MBTilesReader::authorize(void* data, int action, const char* a, const char*, const char* database, const char*) {
    auto& audit = *static_cast<Audit*>(data);
    const auto refuse = [&audit](const QString& why) {
        if (audit.recording && audit.refusal.isEmpty()) audit.refusal = why;
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    case SQLITE_READ:
        // No database is named when a table is read without a column of it.
        if (database && std::strcmp(database, "main") != 0)
            return refuse(QStringLiteral("it reads %1 outside the file").arg(QString::fromUtf8(a ? a : "")));
        if (audit.recording && a) audit.tables.insert(QString::fromUtf8(a));
        return SQLITE_OK;
    case SQLITE_RECURSIVE:
        return refuse(QStringLiteral("its rows are made by a recursive query"));
    default:
        return refuse(QStringLiteral("it asks for SQLite action %1").arg(action));
    }
}

Error MBTilesReader::failure(int rc, const QString& what) const {
    if (budget_.exhausted || rc == SQLITE_INTERRUPT)
        return Error::make(MapErrorReason::tilesFileTooSlow,
                           QStringLiteral("The offline map \"%1\" is refused: reading it takes too long.").arg(path_),
                           what);
    if (rc == SQLITE_AUTH) return refused(path_, audit_.refusal.isEmpty() ? what : audit_.refusal);
    return unreadable(path_, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))));
}

Status MBTilesReader::checkTilesAreStored() {
    Statement kind;
    int rc = kind.prepare(db_, "SELECT type, sql FROM sqlite_master WHERE name = 'tiles' COLLATE NOCASE");
    if (rc != SQLITE_OK) return failure(rc, QStringLiteral("the schema"));
    rc = sqlite3_step(kind.get());
    if (rc == SQLITE_DONE) return unreadable(path_, QStringLiteral("the file has no tiles"));
    if (rc != SQLITE_ROW) return failure(rc, QStringLiteral("the schema"));
    const QString type = kind.text(0);
    if (type == QLatin1String("table") && isVirtualTable(kind.text(1)))
        return refused(path_, QStringLiteral("its tiles are a virtual table"));
    if (type != QLatin1String("table") && type != QLatin1String("view"))
        return unreadable(path_, QStringLiteral("its tiles are a %1").arg(type));

    // What reading the tiles reads in the end, through any views: tables of the file only.
    audit_ = Audit{true, {}, {}};
    Statement tiles;
    rc = tiles.prepare(db_, "SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles");
    audit_.recording = false;
    if (!audit_.refusal.isEmpty()) return refused(path_, audit_.refusal);
    if (rc != SQLITE_OK) return failure(rc, QStringLiteral("the tiles"));
    // The authorizer names views as well as what they read; each name must be a view or an
    // ordinary table of the file (not a virtual table, nor a function that makes up rows).
    int tables = 0;
    for (const QString& read : audit_.tables) {
        Statement found;
        rc = found.prepare(db_, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        if (rc != SQLITE_OK) return failure(rc, QStringLiteral("the schema"));
        const QByteArray name = read.toUtf8();
        sqlite3_bind_text(found.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(found.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure(rc, QStringLiteral("the schema"));
        const QString type = rc == SQLITE_ROW ? found.text(0) : QString();
        if (type == QLatin1String("view")) continue;
        if (type != QLatin1String("table") || isVirtualTable(found.text(1)))
            return refused(path_, QStringLiteral("its tiles read %1, which is no table of the file").arg(read));
        ++tables;
    }
    if (tables == 0) return refused(path_, QStringLiteral("its tiles read no table"));
    return {};
}

Result<QString> MBTilesReader::metadataValue(const char* key) const {
    Statement statement;
    const int rc = statement.prepare(db_, "SELECT value FROM metadata WHERE name = ?1");
    // A file without metadata is still a map; one whose metadata is computed is not.
    if (rc == SQLITE_AUTH || rc == SQLITE_INTERRUPT) return failure(rc, QStringLiteral("the metadata"));
    if (rc != SQLITE_OK) return QString();
    sqlite3_bind_text(statement.get(), 1, key, -1, SQLITE_STATIC);
    const int stepped = sqlite3_step(statement.get());
    if (stepped == SQLITE_ROW) return statement.text(0).trimmed();
    if (stepped == SQLITE_DONE) return QString();
    return failure(stepped, QStringLiteral("the metadata"));
}

Status MBTilesReader::readMetadata() {
    auto name = metadataValue("name");
    auto attribution = metadataValue("attribution");
    auto format = metadataValue("format");
    auto minimum = metadataValue("minzoom");
    auto maximum = metadataValue("maxzoom");
    for (const auto* value : {&name, &attribution, &format, &minimum, &maximum})
        if (!*value) return value->error();
    name_ = *name;
    attribution_ = *attribution;
    format_ = format->toLower();
    if (format_ == QLatin1String("jpeg")) format_ = QStringLiteral("jpg");
    if (!format_.isEmpty() && format_ != QLatin1String("png") && format_ != QLatin1String("jpg") &&
        format_ != QLatin1String("webp"))
        return Error::make(MapErrorReason::notRasterTiles,
                           QStringLiteral("The offline map \"%1\" holds no raster tiles.").arg(path_),
                           QStringLiteral("format \"%1\"").arg(format_));

    Statement any;
    int rc = any.prepare(db_, "SELECT 1 FROM tiles LIMIT 1");
    if (rc != SQLITE_OK) return failure(rc, QStringLiteral("the tiles"));
    rc = sqlite3_step(any.get());
    if (rc == SQLITE_DONE) return unreadable(path_, QStringLiteral("the file holds no tiles"));
    if (rc != SQLITE_ROW) return failure(rc, QStringLiteral("the tiles"));

    bool ok = false;
    std::optional<int> metaMin, metaMax;
    if (const int z = minimum->toInt(&ok); ok) metaMin = z;
    if (const int z = maximum->toInt(&ok); ok) metaMax = z;
    // The zoom range the tiles have, narrowed by what the metadata says. Through a large
    // view this reads every row: when that runs out of budget the metadata's range serves.
    Statement range;
    rc = range.prepare(db_, "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles");
    if (rc == SQLITE_OK) rc = sqlite3_step(range.get());
    if (rc == SQLITE_ROW && sqlite3_column_type(range.get(), 0) != SQLITE_NULL) {
        minZoom_ = std::max(sqlite3_column_int(range.get(), 0), metaMin.value_or(INT_MIN));
        maxZoom_ = std::min(sqlite3_column_int(range.get(), 1), metaMax.value_or(INT_MAX));
    } else if (budget_.exhausted && metaMin && metaMax) {
        minZoom_ = *metaMin;
        maxZoom_ = *metaMax;
    } else if (rc == SQLITE_ROW) {
        return unreadable(path_, QStringLiteral("the file holds no tiles"));
    } else {
        return failure(rc, QStringLiteral("the zoom levels"));
    }
    minZoom_ = std::clamp(minZoom_, 0, TileId::maxZoomLevel);
    maxZoom_ = std::clamp(maxZoom_, minZoom_, TileId::maxZoomLevel);
    return {};
}

Result<QByteArray> MBTilesReader::tileData(const TileId& tile) const {
    if (!tile.isValid()) return QByteArray();
    const int tmsRow = (1 << tile.z) - 1 - tile.y;
    const Reset reset(tileQuery_);
    sqlite3_reset(tileQuery_);
    sqlite3_bind_int(tileQuery_, 1, tile.z);
    sqlite3_bind_int(tileQuery_, 2, tile.x);
    sqlite3_bind_int(tileQuery_, 3, tmsRow);
    startBudget(limits_.tileSteps, limits_.tileSeconds);
    const int rc = sqlite3_step(tileQuery_);
    const QString which = QStringLiteral("tile %1/%2/%3").arg(tile.z).arg(tile.x).arg(tile.y);
    if (rc == SQLITE_DONE) return QByteArray();
    // A blob over SQLite's length limit (the tile limit) is refused before it is made.
    if (rc == SQLITE_TOOBIG)
        return Error::make(MapErrorReason::tileTooLarge, QStringLiteral("A map tile is far too large."),
                           QStringLiteral("%1 in %2").arg(which, path_));
    if (rc != SQLITE_ROW) return failure(rc, which);
    if (sqlite3_column_type(tileQuery_, 0) == SQLITE_NULL) return QByteArray();
    // The size first: a blob of zeros the file makes up costs nothing until it is read.
    const qint64 size = sqlite3_column_bytes(tileQuery_, 0);
    if (size > limits_.maxTileBytes)
        return Error::make(MapErrorReason::tileTooLarge, QStringLiteral("A map tile is far too large."),
                           QStringLiteral("%1 of %2 bytes in %3").arg(which).arg(size).arg(path_));
    const void* blob = sqlite3_column_blob(tileQuery_, 0);
    return QByteArray(static_cast<const char*>(blob), blob ? size : 0);
}

} // namespace lumivex
