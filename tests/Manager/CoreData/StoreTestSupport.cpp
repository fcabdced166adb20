#include "StoreTestSupport.h"

#include "Manager/CoreData/FatalErrorHandler.h"

#include <QFile>

#include <sqlite3.h>

namespace lumivex::testing {

RawStore::RawStore(const QString& path) {
    sqlite3_open(path.toUtf8().constData(), &db_);
    sqlite3_busy_timeout(db_, 10000);
}

RawStore::~RawStore() {
    sqlite3_close(db_);
}

void RawStore::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
}

std::int64_t RawStore::integer(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

std::vector<QString> RawStore::texts(const std::string& sql, int column) {
    std::vector<QString> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return values;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        values.push_back(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
    }
    sqlite3_finalize(statement);
    return values;
}

void StoreTest::SetUp() {
    VirtualClockTest::SetUp();
    storePath = tempDir->filePath(QStringLiteral("store/Korvanta.sqlite"));
    store_ = std::make_unique<CoreDataManager>(storePath);
    FatalErrorHandler::set([](const QString& message) { throw StoreStopped(message); });
}

void StoreTest::TearDown() {
    clock->drainBackground(20000);
    clock->runPending();
    store_.reset();
    FatalErrorHandler::reset();
    VirtualClockTest::TearDown();
}

void StoreTest::reopen() {
    store_.reset();
    store_ = std::make_unique<CoreDataManager>(storePath);
}

std::vector<SaveWifi> StoreTest::wifiHistory() {
    std::optional<Result<std::vector<SaveWifi>>> result;
    store().fetchWiFiHistory([&](Result<std::vector<SaveWifi>> records) { result = std::move(records); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 20000));
    EXPECT_TRUE(result && *result) << (result && !*result ? result->error().description().toStdString() : "");
    return result && *result ? std::move(**result) : std::vector<SaveWifi>{};
}

std::vector<SaveBLE> StoreTest::bleHistory() {
    std::optional<Result<std::vector<SaveBLE>>> result;
    store().fetchBLEHistory([&](Result<std::vector<SaveBLE>> records) { result = std::move(records); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, 20000));
    EXPECT_TRUE(result && *result) << (result && !*result ? result->error().description().toStdString() : "");
    return result && *result ? std::move(**result) : std::vector<SaveBLE>{};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace lumivex::testing
