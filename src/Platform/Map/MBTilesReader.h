#pragma once

#include "TileId.h"
#include "TileLoader.h"

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace lumivex {

// What a query on an MBTiles file may cost before it is given up. The work is counted in
// steps of SQLite's virtual machine (a lookup of one tile through an index takes a few
// hundred), the time on a steady clock. Opening reads the zoom range from the tiles, which
// through a view can mean reading every row; a city's map takes a few million steps.
struct MBTilesLimits {
    std::uint64_t openSteps = 50'000'000;
    double openSeconds = 2;
    std::uint64_t tileSteps = 2'000'000;
    double tileSeconds = 1;
    qint64 maxTileBytes = TileLoader::maxTileBytes;
};

// A file of raster map tiles in the MBTiles format (an SQLite database with a "tiles" table
// and a "metadata" table), opened read-only: a map for a traveller without data. Rows in the
// file count from the south (TMS), which the reader turns into the map's XYZ numbering.
//
// A map file comes from anywhere, and an SQLite file can hold views that compute rows
// without end. So the reader takes "tiles" only when it is a table or a view over tables of
// the file (no recursion, no table-valued functions, nothing outside the file), gives every
// query a budget of steps and time (MBTilesLimits), and checks a tile's size before it
// copies a byte of it. One reader is used by one thread at a time.
class MBTilesReader {
  public:
    using Limits = MBTilesLimits;

    static Result<std::unique_ptr<MBTilesReader>> open(const QString& path, const Limits& limits = Limits());
    ~MBTilesReader();
    MBTilesReader(const MBTilesReader&) = delete;
    MBTilesReader& operator=(const MBTilesReader&) = delete;

    // The stored bytes of a tile (PNG, JPEG or WebP), or an empty array when the file has
    // none. Fails with tileTooLarge for a tile over the limit, with tilesFileTooSlow when the
    // query ran out of its budget (a file that does so is no map file) and with
    // tilesFileUnreadable when the file is damaged.
    Result<QByteArray> tileData(const TileId& tile) const;

    const QString& path() const { return path_; }
    const QString& name() const { return name_; }
    const QString& format() const { return format_; } // "png", "jpg", ... as the file says
    const QString& attribution() const { return attribution_; }
    int minimumZoom() const { return minZoom_; }
    int maximumZoom() const { return maxZoom_; }

  private:
    // What the statements being prepared read, as SQLite's authorizer reports it.
    struct Audit {
        bool recording = false;
        std::set<QString> tables;
        QString refusal; // why the statements are refused; empty: nothing to refuse
    };
    // The work the running query may still do.
    struct Budget {
        std::uint64_t steps = 0;
        std::uint64_t maxSteps = 0;
        std::chrono::steady_clock::time_point deadline;
        bool exhausted = false;
    };

    MBTilesReader(QString path, sqlite3* db, const Limits& limits);
    Status readMetadata();
    Status checkTilesAreStored();
    Result<QString> metadataValue(const char* key) const;
    Error failure(int rc, const QString& what) const;
    void startBudget(std::uint64_t steps, double seconds) const;
    static int authorize(void* audit, int action, const char* a, const char* b, const char* database, const char* view);
    static int progress(void* budget);

    QString path_;
    sqlite3* db_ = nullptr;
    const Limits limits_;
    Audit audit_;
    mutable Budget budget_;
    sqlite3_stmt* tileQuery_ = nullptr;
    QString name_;
    QString format_;
    QString attribution_;
    int minZoom_ = 0;
    int maxZoom_ = 0;
};

} // namespace lumivex
