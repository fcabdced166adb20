#include "MBTilesReader.h"

#include "MapError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sqlite3.h>

namespace lumivex {

namespace {
Error unreadable(const QString& path, const QString& why) {
    return Error::make(MapErrorReason::tilesFileUnreadable,
                       QStringLiteral("The offline map \"%1\" cannot be read.").arg(path), why);
}
} // namespace

MBTilesReader::MBTilesReader(QString path, sqlite3* db) : path_(std::move(path)), db_(db) {}

MBTilesReader::~MBTilesReader() {
    sqlite3_finalize(tileQuery_);
    sqlite3_close(db_);
}

Result<std::unique_ptr<MBTilesReader>> MBTilesReader::open(const QString& path) {
    if (!QFileInfo(path).isFile()) return unreadable(path, QStringLiteral("no such file"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<MBTilesReader> reader(new MBTilesReader(path, db));
    if (rc != SQLITE_OK) return unreadable(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(db, 2000);
    if (auto status = reader->readMetadata(); !status) return status.error();
    // Bound parameters only: the numbers never become part of the statement's text.
    if (sqlite3_prepare_v2(db,
                           "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3",
                           -1, &reader->tileQuery_, nullptr) != SQLITE_OK)
        return unreadable(path, QString::fromUtf8(sqlite3_errmsg(db)));
    return reader;
}

QString MBTilesReader::metadataValue(const char* key) const {
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM metadata WHERE name = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (text) value = QString::fromUtf8(text).trimmed();
        }
    }
    sqlite3_finalize(statement);
    return value;
}

Status MBTilesReader::readMetadata() {
    // Reading the zoom range from the tiles proves at once that this is an MBTiles file.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles", -1, &statement, nullptr) !=
        SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return unreadable(path_, why);
    }
    bool hasTiles = false;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
        hasTiles = true;
        minZoom_ = sqlite3_column_int(statement, 0);
        maxZoom_ = sqlite3_column_int(statement, 1);
    }
    sqlite3_finalize(statement);
    if (!hasTiles) return unreadable(path_, QStringLiteral("the file holds no tiles"));

    name_ = metadataValue("name");
    attribution_ = metadataValue("attribution");
    format_ = metadataValue("format").toLower();
    if (format_ == QLatin1String("jpeg")) format_ = QStringLiteral("jpg");
    if (!format_.isEmpty() && format_ != QLatin1String("png") && format_ != QLatin1String("jpg") &&
        format_ != QLatin1String("webp"))
        return Error::make(MapErrorReason::notRasterTiles,
                           QStringLiteral("The offline map \"%1\" holds no raster tiles.").arg(path_),
                           QStringLiteral("format \"%1\"").arg(format_));
    bool ok = false;
    if (const int z = metadataValue("minzoom").toInt(&ok); ok) minZoom_ = std::max(minZoom_, z);
    if (const int z = metadataValue("maxzoom").toInt(&ok); ok) maxZoom_ = std::min(maxZoom_, z);
    minZoom_ = std::clamp(minZoom_, 0, TileId::maxZoomLevel);
    maxZoom_ = std::clamp(maxZoom_, minZoom_, TileId::maxZoomLevel);
    return {};
}

Result<QByteArray> MBTilesReader::tileData(const TileId& tile) const {
    if (!tile.isValid()) return QByteArray();
    const int tmsRow = (1 << tile.z) - 1 - tile.y;
    sqlite3_reset(tileQuery_);
    sqlite3_bind_int(tileQuery_, 1, tile.z);
    sqlite3_bind_int(tileQuery_, 2, tile.x);
    sqlite3_bind_int(tileQuery_, 3, tmsRow);
    const int rc = sqlite3_step(tileQuery_);
    if (rc == SQLITE_DONE) return QByteArray();
    if (rc != SQLITE_ROW) return unreadable(path_, QString::fromUtf8(sqlite3_errmsg(db_)));
    const void* blob = sqlite3_column_blob(tileQuery_, 0);
    const int size = sqlite3_column_bytes(tileQuery_, 0);
    QByteArray bytes(static_cast<const char*>(blob), blob ? size : 0);
    sqlite3_reset(tileQuery_);
    return bytes;
}

} // namespace lumivex
