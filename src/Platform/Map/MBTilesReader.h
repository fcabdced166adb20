#pragma once

#include "TileId.h"

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace lumivex {

// A file of raster map tiles in the MBTiles format (an SQLite database with a "tiles" table
// and a "metadata" table), opened read-only: a map for a traveller without data. Rows in the
// file count from the south (TMS), which the reader turns into the map's XYZ numbering.
// One reader is used by one thread at a time.
class MBTilesReader {
  public:
    static Result<std::unique_ptr<MBTilesReader>> open(const QString& path);
    ~MBTilesReader();
    MBTilesReader(const MBTilesReader&) = delete;
    MBTilesReader& operator=(const MBTilesReader&) = delete;

    // The stored bytes of a tile (PNG or JPEG), or an empty array when the file has none.
    Result<QByteArray> tileData(const TileId& tile) const;

    const QString& path() const { return path_; }
    const QString& name() const { return name_; }
    const QString& format() const { return format_; } // "png", "jpg", ... as the file says
    const QString& attribution() const { return attribution_; }
    int minimumZoom() const { return minZoom_; }
    int maximumZoom() const { return maxZoom_; }

  private:
    MBTilesReader(QString path, sqlite3* db);
    Status readMetadata();
    QString metadataValue(const char* key) const;

    QString path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* tileQuery_ = nullptr;
    QString name_;
    QString format_;
    QString attribution_;
    int minZoom_ = 0;
    int maxZoom_ = 0;
};

} // namespace lumivex
