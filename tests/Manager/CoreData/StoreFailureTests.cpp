#include "StoreTestSupport.h"

#include "Manager/CoreData/ManagedObjectModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace lumivex::testing {
namespace {

struct BadFile {
    const char* what;
    std::function<void(const QString& path)> make;
    const char* says;
    StoreReason reason;
};

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const BadFile badFiles[] = {
    {"Damaged", [](const QString& p) { writeBytes(p, QByteArray(8192, 'x')); }, "file is not a database",
     StoreReason::damaged},
    {"Text", [](const QString& p) { writeBytes(p, "just some notes\n"); }, "file is not a database",
     StoreReason::damaged},
    {"NewerSchema",
     [](const QString& p) {
         QDir().mkpath(QFileInfo(p).absolutePath());
         RawStore raw(p);
         raw.exec("CREATE TABLE WiFiDevice (pk INTEGER PRIMARY KEY, future TEXT); INSERT INTO WiFiDevice (future) "
                  "VALUES ('keep');");
         raw.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId) +
                  "; PRAGMA user_version=7");
     },
     "newer version", StoreReason::newerSchema},
    {"Foreign",
     [](const QString& p) {
         QDir().mkpath(QFileInfo(p).absolutePath());
         RawStore(p).exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
     },
     "not a store of this app", StoreReason::foreign},
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.what;
}

class BadStoreFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFileTest, StopsTheAppAndLeavesTheFileAsItWas) {
    GetParam().make(storePath);
    const QByteArray before = fileBytes(storePath);
    ASSERT_FALSE(before.isEmpty());

    try {
        store().context();
        FAIL() << "the store opened";
    } catch (const StoreStopped& stop) {
        const QString message = QString::fromStdString(stop.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Unresolved error "))) << stop.what();
        EXPECT_TRUE(message.contains(storePath)) << stop.what();
        EXPECT_TRUE(message.contains(QString::fromLatin1(GetParam().says))) << stop.what();
    }
    store_.reset();
    EXPECT_EQ(fileBytes(storePath), before);
    EXPECT_FALSE(QFileInfo::exists(storePath + QStringLiteral("-wal")) &&
                 QFileInfo(storePath + QStringLiteral("-wal")).size() > 0);
}

TEST_P(BadStoreFileTest, LoadingFirstExplainsTheFileWithoutStopping) {
    GetParam().make(storePath);
    const QByteArray before = fileBytes(storePath);

    const Status loaded = store().loadStore();
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().is(GetParam().reason)) << loaded.error().description().toStdString();
    EXPECT_TRUE(loaded.error().message.contains(storePath)) << loaded.error().description().toStdString();
    EXPECT_STRNE(storeProblemTextKey(GetParam().reason), storeProblemTextKey(StoreReason::cannotOpen));
    // Asked again, the same answer; the file is still untouched.
    EXPECT_TRUE(store().loadStore().error().is(GetParam().reason));
    store_.reset();
    EXPECT_EQ(fileBytes(storePath), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreFileTest, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.what); });

using StoreFailureTest = StoreTest;

TEST_F(StoreFailureTest, AFolderThatCannotBeMadeIsSaidSo) {
    // Where the store's folder should be, there is a file.
    writeBytes(tempDir->filePath(QStringLiteral("store")), "a file, not a folder");
    const Status loaded = store().loadStore();
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().is(StoreReason::cannotMakeFolder)) << loaded.error().description().toStdString();
    EXPECT_TRUE(loaded.error().message.contains(tempDir->filePath(QStringLiteral("store"))));
    EXPECT_THROW(store().context(), StoreStopped);
}

TEST_F(StoreFailureTest, AGoodStoreLoadsOnceAndStaysOpen) {
    ASSERT_TRUE(store().loadStore());
    ManagedObjectContext* context = &store().context();
    EXPECT_TRUE(store().loadStore());
    EXPECT_EQ(&store().context(), context);
}

// A failed save stops nothing: it is returned, the records wait, and the retry that comes by
// itself a little later writes them once the cause has gone.
TEST_F(StoreFailureTest, AFailedSaveIsReturnedAndTriedAgainLater) {
    ASSERT_TRUE(store().saveWiFiRecord(QStringLiteral("10.0.0.1"), {}, false, QDateTime::currentDateTimeUtc()).saved);
    RawStore(storePath).exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON WiFiDevice BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    const auto refused = store().saveWiFiRecord(QStringLiteral("10.0.0.2"), {}, false, QDateTime::currentDateTimeUtc());
    ASSERT_FALSE(refused.saved);
    EXPECT_TRUE(refused.saved.error().is(StoreReason::writeFailed))
        << refused.saved.error().description().toStdString();
    EXPECT_TRUE(refused.saved.error().message.contains(QStringLiteral("disk says no")));
    EXPECT_FALSE(store().historyStatus().value());
    EXPECT_TRUE(console->contains(QStringLiteral("Save error: disk says no")));
    // Right after a failure the next records wait without another try.
    EXPECT_FALSE(store().saveWiFiRecord(QStringLiteral("10.0.0.3"), {}, false, QDateTime::currentDateTimeUtc()).saved);

    RawStore(storePath).exec("DROP TRIGGER refuse");
    advance(CoreDataManager::retrySeconds);
    EXPECT_TRUE(store().historyStatus().value());
    EXPECT_EQ(wifiHistory().size(), 3u);
}

TEST_F(StoreFailureTest, InsertingIntoAnEntityTheModelLacksStopsTheApp) {
    EXPECT_THROW(store().context().insertNewObject(QStringLiteral("Camera")), StoreStopped);
}

TEST_F(StoreFailureTest, AnOlderStoreIsBroughtUpToTheCurrentSchema) {
    // A version-0 file: a plain empty SQLite database that an earlier build left behind.
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    RawStore(storePath).exec("PRAGMA user_version=0");
    store().saveWiFiRecord(QStringLiteral("10.0.0.1"), {}, false, QDateTime::currentDateTimeUtc());
    RawStore raw(storePath);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), ManagedObjectModel::korvanta()->schemaVersion());
    EXPECT_EQ(raw.integer("PRAGMA application_id"), ManagedObjectModel::applicationId);
    EXPECT_EQ(raw.texts("PRAGMA integrity_check"), std::vector<QString>{QStringLiteral("ok")});
}

} // namespace
} // namespace lumivex::testing
