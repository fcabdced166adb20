#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUuid>

#include <cstdint>

struct sqlite3_stmt;

namespace lumivex {

// A prepared statement owned by its connection's cache. Values are always bound, never
// spliced into the SQL text. reset() happens when the use ends.
class SqliteStatement {
  public:
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
    ~SqliteStatement();

    bool valid() const { return statement_ != nullptr; }

    // Parameters are numbered from 1.
    void bindNull(int index);
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const QString& text);
    void bind(int index, const QUuid& uuid); // 16 bytes, big-endian (RFC 4122)
    void bindBlob(int index, const QByteArray& bytes);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();

    enum class Kind { integer, real, text, blob, null };
    Kind kind(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // The UTF-8 bytes, valid until the next step or reset.
    QByteArrayView textBytes(int column) const;
    QByteArray blob(int column) const;

  private:
    sqlite3_stmt* statement_;
};

} // namespace lumivex
