#include "PersistentContainer.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex {

namespace {

StoreError describe(StoreError error, const QString& what, const QString& path) {
    error.description = QStringLiteral("%1 %2: %3. The file was left as it is.").arg(what, path, error.description);
    error.userInfo.insert(QStringLiteral("path"), path);
    return error;
}

} // namespace

PersistentContainer::PersistentContainer(QString name, std::shared_ptr<const ManagedObjectModel> model,
                                         QString storePath)
    : name_(std::move(name)), model_(std::move(model)), storePath_(std::move(storePath)) {}

std::unique_ptr<SqliteConnection> PersistentContainer::openConnection(StoreError* error) {
    auto db = SqliteConnection::open(storePath_, error);
    if (!db) return nullptr;
    if (!db->applySettings(error)) return nullptr;
    return db;
}

std::optional<StoreError> PersistentContainer::loadPersistentStores() {
    const QString folder = QFileInfo(storePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        StoreError error;
        error.description = QStringLiteral("The folder %1 for the store could not be made").arg(folder);
        error.userInfo.insert(QStringLiteral("path"), storePath_);
        return error;
    }
    StoreError error;
    auto db = openConnection(&error);
    if (!db) return describe(error, QStringLiteral("The store could not be opened at"), storePath_);
    if (auto failed = checkAndMigrate(*db)) return failed;
    viewContext_ =
        std::make_unique<ManagedObjectContext>(ManagedObjectContext::ConcurrencyType::mainQueue, model_, std::move(db));
    return std::nullopt;
}

std::optional<StoreError> PersistentContainer::checkAndMigrate(SqliteConnection& db) {
    StoreError error;
    // Read-only look first: nothing is written to a file until it is known to be ours.
    const auto appId = db.queryInteger("PRAGMA application_id", &error);
    const auto version = appId ? db.queryInteger("PRAGMA user_version", &error) : std::nullopt;
    const auto objects = version ? db.queryInteger("SELECT count(*) FROM sqlite_schema", &error) : std::nullopt;
    if (!objects) return describe(error, QStringLiteral("The store could not be read at"), storePath_);

    const bool empty = *appId == 0 && *version == 0 && *objects == 0;
    if (!empty && *appId != ManagedObjectModel::applicationId) {
        StoreError foreign;
        foreign.description =
            QStringLiteral("The file %1 is not a store of this app. The file was left as it is.").arg(storePath_);
        foreign.userInfo.insert(QStringLiteral("path"), storePath_);
        foreign.userInfo.insert(QStringLiteral("applicationId"), qint64(*appId));
        return foreign;
    }
    if (*version > model_->schemaVersion()) {
        StoreError newer;
        newer.description = QStringLiteral("The store %1 was written by a newer version of the app (schema %2; this "
                                           "version reads up to %3). The file was left as it is.")
                                .arg(storePath_)
                                .arg(*version)
                                .arg(model_->schemaVersion());
        newer.userInfo.insert(QStringLiteral("path"), storePath_);
        newer.userInfo.insert(QStringLiteral("schemaVersion"), qint64(*version));
        return newer;
    }

    // WAL lets a fetch read while a context writes, and makes each commit one append.
    const auto mode = db.queryText("PRAGMA journal_mode=WAL", &error);
    if (!mode) return describe(error, QStringLiteral("The store could not be opened at"), storePath_);
    // Keeps the WAL file from staying large after a burst of writes.
    db.exec("PRAGMA journal_size_limit=4194304", nullptr);

    if (*version == model_->schemaVersion()) return std::nullopt;
    if (!db.exec("BEGIN IMMEDIATE", &error))
        return describe(error, QStringLiteral("The store could not be opened at"), storePath_);
    // Another process may have moved the file on while this one waited for the lock.
    auto current = db.queryInteger("PRAGMA user_version", &error);
    bool ok = current.has_value();
    if (ok && *current > model_->schemaVersion()) {
        db.exec("ROLLBACK", nullptr);
        StoreError newer;
        newer.description =
            QStringLiteral("The store %1 was moved to a newer schema by another process. The file was left as it is.")
                .arg(storePath_);
        newer.userInfo.insert(QStringLiteral("path"), storePath_);
        return newer;
    }
    for (int step = ok ? int(*current) : 0; ok && step < model_->schemaVersion(); ++step) {
        for (const auto& statement : model_->migration(step)) {
            if (!db.exec(statement, &error)) {
                ok = false;
                break;
            }
        }
    }
    ok = ok && db.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId), &error) &&
         db.exec("PRAGMA user_version=" + std::to_string(model_->schemaVersion()), &error) && db.exec("COMMIT", &error);
    if (!ok) {
        db.exec("ROLLBACK", nullptr);
        return describe(error, QStringLiteral("The store could not be brought up to date at"), storePath_);
    }
    return std::nullopt;
}

std::unique_ptr<ManagedObjectContext> PersistentContainer::newBackgroundContext(StoreError* error) {
    auto db = openConnection(error);
    if (!db) return nullptr;
    return std::make_unique<ManagedObjectContext>(ManagedObjectContext::ConcurrencyType::privateQueue, model_,
                                                  std::move(db));
}

std::unique_ptr<ManagedObjectContext> PersistentContainer::newConfinedContext(StoreError* error) {
    auto db = openConnection(error);
    if (!db) return nullptr;
    return std::make_unique<ManagedObjectContext>(ManagedObjectContext::ConcurrencyType::confinement, model_,
                                                  std::move(db));
}

} // namespace lumivex
