#include "SqliteConnection.h"

#include <sqlite3.h>

namespace lumivex {

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : cache_)
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, StoreError* error) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // Each connection is used by one thread at a time (its context's), so SQLite's own
    // per-call locking is not needed: it cost a tenth of a large history read.
    const int code = sqlite3_open_v2(file.constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        if (error) {
            const QString message =
                db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
            *error = StoreError::sqlite(
                code, QStringLiteral("The store at %1 could not be opened: %2").arg(path, message), path);
        }
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

bool SqliteConnection::applySettings(StoreError* error) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // The store file is ours alone: refuse the schema tricks an altered file could carry.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // In WAL mode NORMAL loses nothing when the process dies (the commit is in the WAL
    // file, in the kernel's hands); only a power cut can undo the last commits.
    return exec("PRAGMA synchronous=NORMAL", error);
}

SqliteStatement SqliteConnection::prepare(const std::string& sql, StoreError* error) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) return SqliteStatement(found->second);
    sqlite3_stmt* statement = nullptr;
    const int code =
        sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        if (error) *error = lastError(code);
        sqlite3_finalize(statement);
        return SqliteStatement(nullptr);
    }
    cache_.emplace(sql, statement);
    return SqliteStatement(statement);
}

bool SqliteConnection::exec(const std::string& sql, StoreError* error) {
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        if (error) *error = lastError(code);
        return false;
    }
    return true;
}

std::optional<std::int64_t> SqliteConnection::queryInteger(const std::string& sql, StoreError* error) {
    SqliteStatement statement = prepare(sql, error);
    if (!statement.valid()) return std::nullopt;
    const int code = statement.step();
    if (code == SQLITE_ROW) return statement.integer(0);
    if (code == SQLITE_DONE) return std::int64_t(0);
    if (error) *error = lastError(code);
    return std::nullopt;
}

std::optional<QString> SqliteConnection::queryText(const std::string& sql, StoreError* error) {
    SqliteStatement statement = prepare(sql, error);
    if (!statement.valid()) return std::nullopt;
    const int code = statement.step();
    if (code == SQLITE_ROW) return statement.text(0);
    if (code == SQLITE_DONE) return QString();
    if (error) *error = lastError(code);
    return std::nullopt;
}

std::int64_t SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

StoreError SqliteConnection::lastError(int code) const {
    return StoreError::sqlite(code, QString::fromUtf8(sqlite3_errmsg(db_)), path_);
}

} // namespace lumivex
