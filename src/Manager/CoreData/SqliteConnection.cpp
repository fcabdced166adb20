#include "SqliteConnection.h"

#include <sqlite3.h>

namespace lumivex {

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : cache_)
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

Result<std::unique_ptr<SqliteConnection>> SqliteConnection::open(const QString& path) {
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    // Each connection is used by one thread at a time (its context's), so SQLite's own
    // per-call locking is not needed: it cost a tenth of a large history read.
    const int code = sqlite3_open_v2(file.constData(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close_v2(db);
        return sqliteError(StoreReason::cannotOpen, code,
                           QStringLiteral("The store at %1 could not be opened: %2").arg(path, message), path);
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

Status SqliteConnection::applySettings() {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // The store file is ours alone: refuse the schema tricks an altered file could carry.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // In WAL mode NORMAL loses nothing when the process dies (the commit is in the WAL
    // file, in the kernel's hands); only a power cut can undo the last commits.
    return exec("PRAGMA synchronous=NORMAL");
}

SqliteStatement SqliteConnection::prepare(const std::string& sql, Error* error) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) return SqliteStatement(found->second);
    sqlite3_stmt* statement = nullptr;
    const int code =
        sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        if (error) *error = lastError(code, StoreReason::readFailed);
        sqlite3_finalize(statement);
        return SqliteStatement(nullptr);
    }
    cache_.emplace(sql, statement);
    return SqliteStatement(statement);
}

Status SqliteConnection::exec(const std::string& sql) {
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return lastError(code);
    return {};
}

Result<std::int64_t> SqliteConnection::queryInteger(const std::string& sql) {
    Error error;
    SqliteStatement statement = prepare(sql, &error);
    if (!statement.valid()) return error;
    const int code = statement.step();
    if (code == SQLITE_ROW) return statement.integer(0);
    if (code == SQLITE_DONE) return std::int64_t(0);
    return lastError(code, StoreReason::readFailed);
}

Result<QString> SqliteConnection::queryText(const std::string& sql) {
    Error error;
    SqliteStatement statement = prepare(sql, &error);
    if (!statement.valid()) return error;
    const int code = statement.step();
    if (code == SQLITE_ROW) return statement.text(0);
    if (code == SQLITE_DONE) return QString();
    return lastError(code, StoreReason::readFailed);
}

std::int64_t SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

Error SqliteConnection::lastError(int code, StoreReason reason) const {
    const int primary = code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        reason = StoreReason::damaged;
    else if (primary == SQLITE_READONLY)
        reason = StoreReason::readOnly;
    return sqliteError(reason, code, QString::fromUtf8(sqlite3_errmsg(db_)), path_);
}

} // namespace lumivex
