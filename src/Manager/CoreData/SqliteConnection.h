#pragma once

#include "SqliteStatement.h"
#include "StoreReason.h"

#include <QString>

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace lumivex {

// One SQLite connection with the store's settings. A connection belongs to one context (or
// one history fetch) and is used by one thread at a time.
class SqliteConnection {
  public:
    // How long a writer waits for another connection's write transaction before giving up.
    // Our own transactions last milliseconds; this only runs out when something outside
    // the app holds the file.
    static constexpr int busyTimeoutMs = 5000;

    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (creating the file if needed) without reading or writing anything yet.
    static Result<std::unique_ptr<SqliteConnection>> open(const QString& path);

    const QString& path() const { return path_; }

    // Statements are prepared once per connection and reused. An invalid statement comes
    // back when preparing fails, with the reason in `error` when one is given.
    SqliteStatement prepare(const std::string& sql, Error* error);
    // Runs SQL without parameters (fixed text only).
    Status exec(const std::string& sql);
    // The first column of the first row of a fixed query.
    Result<std::int64_t> queryInteger(const std::string& sql);
    Result<QString> queryText(const std::string& sql);

    // Per-connection settings: busy time-out, synchronous level, hardening.
    Status applySettings();

    std::int64_t lastInsertRowId() const;
    // The connection's last failure, as `reason` ("damaged" when SQLite found a damaged file).
    Error lastError(int code, StoreReason reason = StoreReason::writeFailed) const;

  private:
    SqliteConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}

    sqlite3* db_;
    QString path_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

} // namespace lumivex
