#include "PersistentContainer.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace lumivex {

namespace {

// The file was looked at and left alone; the message says so after what went wrong.
Error leftAsItIs(Error error, const QString& what, const QString& path) {
    error.message = QStringLiteral("%1 %2: %3. The file was left as it is.").arg(what, path, error.message);
    return error;
}

// The kernel's answer, not the permission bits: also right for root and read-only mounts.
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

PersistentContainer::PersistentContainer(QString name, std::shared_ptr<const ManagedObjectModel> model,
                                         QString storePath)
    : name_(std::move(name)), model_(std::move(model)), storePath_(std::move(storePath)) {}

Result<std::unique_ptr<SqliteConnection>> PersistentContainer::openConnection() {
    auto db = SqliteConnection::open(storePath_);
    if (!db) return db;
    if (auto applied = (*db)->applySettings(); !applied) return applied.error();
    return db;
}

// SQLite only finds out that it cannot write at the first write, and then says "attempt to
// write a readonly database" whatever the cause: the folder and the file are looked at first.
Status PersistentContainer::checkFolder() const {
    const QString folder = QFileInfo(storePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        return Error::make(StoreReason::cannotMakeFolder,
                           QStringLiteral("The folder %1 for the store could not be made.").arg(folder),
                           QStringLiteral("file ") + storePath_);
    }
    // The journal files are made next to the store, so the folder must be writable too.
    if (!writable(folder)) {
        return Error::make(StoreReason::readOnly,
                           QStringLiteral("The folder %1 of the store is read-only.").arg(folder),
                           QStringLiteral("file ") + storePath_);
    }
    if (QFileInfo::exists(storePath_) && !writable(storePath_)) {
        return Error::make(StoreReason::readOnly, QStringLiteral("The store %1 is read-only.").arg(storePath_),
                           QStringLiteral("file ") + storePath_);
    }
    return {};
}

Status PersistentContainer::loadPersistentStores() {
    if (auto folder = checkFolder(); !folder) return folder;
    auto db = openConnection();
    if (!db) return leftAsItIs(db.error(), QStringLiteral("The store could not be opened at"), storePath_);
    if (auto checked = checkAndMigrate(**db); !checked) return checked;
    viewContext_ = std::make_unique<ManagedObjectContext>(ManagedObjectContext::ConcurrencyType::mainQueue, model_,
                                                          std::move(*db));
    return {};
}

Status PersistentContainer::checkAndMigrate(SqliteConnection& db) {
    const QString fileDetail = QStringLiteral("file ") + storePath_;
    // Read-only look first: nothing is written to a file until it is known to be ours.
    const auto appId = db.queryInteger("PRAGMA application_id");
    if (!appId) return leftAsItIs(appId.error(), QStringLiteral("The store could not be read at"), storePath_);
    const auto version = db.queryInteger("PRAGMA user_version");
    if (!version) return leftAsItIs(version.error(), QStringLiteral("The store could not be read at"), storePath_);
    const auto objects = db.queryInteger("SELECT count(*) FROM sqlite_schema");
    if (!objects) return leftAsItIs(objects.error(), QStringLiteral("The store could not be read at"), storePath_);

    const bool empty = *appId == 0 && *version == 0 && *objects == 0;
    if (!empty && *appId != ManagedObjectModel::applicationId) {
        return Error::make(
            StoreReason::foreign,
            QStringLiteral("The file %1 is not a store of this app. The file was left as it is.").arg(storePath_),
            fileDetail + QStringLiteral(", application id %1").arg(*appId));
    }
    if (*version > model_->schemaVersion()) {
        return Error::make(StoreReason::newerSchema,
                           QStringLiteral("The store %1 was written by a newer version of the app (schema %2; this "
                                          "version reads up to %3). The file was left as it is.")
                               .arg(storePath_)
                               .arg(*version)
                               .arg(model_->schemaVersion()),
                           fileDetail + QStringLiteral(", schema %1").arg(*version));
    }

    // WAL lets a fetch read while a context writes, and makes each commit one append.
    if (auto mode = db.queryText("PRAGMA journal_mode=WAL"); !mode)
        return leftAsItIs(mode.error(), QStringLiteral("The store could not be opened at"), storePath_);
    // Keeps the WAL file from staying large after a burst of writes.
    (void)db.exec("PRAGMA journal_size_limit=4194304");

    if (*version == model_->schemaVersion()) return {};
    if (auto begun = db.exec("BEGIN IMMEDIATE"); !begun)
        return leftAsItIs(begun.error(), QStringLiteral("The store could not be opened at"), storePath_);
    // Another process may have moved the file on while this one waited for the lock.
    auto current = db.queryInteger("PRAGMA user_version");
    if (current && *current > model_->schemaVersion()) {
        (void)db.exec("ROLLBACK");
        return Error::make(
            StoreReason::newerSchema,
            QStringLiteral("The store %1 was moved to a newer schema by another process. The file was left as it is.")
                .arg(storePath_),
            fileDetail);
    }
    Status migrated = current ? Status() : Status(current.error());
    for (int step = current ? int(*current) : 0; migrated && step < model_->schemaVersion(); ++step) {
        for (const auto& statement : model_->migration(step)) {
            migrated = db.exec(statement);
            if (!migrated) break;
        }
    }
    if (migrated) migrated = db.exec("PRAGMA application_id=" + std::to_string(ManagedObjectModel::applicationId));
    if (migrated) migrated = db.exec("PRAGMA user_version=" + std::to_string(model_->schemaVersion()));
    if (migrated) migrated = db.exec("COMMIT");
    if (!migrated) {
        (void)db.exec("ROLLBACK");
        Error error =
            leftAsItIs(migrated.error(), QStringLiteral("The store could not be brought up to date at"), storePath_);
        if (error.is(StoreReason::writeFailed)) error.code = int(StoreReason::cannotOpen);
        return error;
    }
    return {};
}

Result<std::unique_ptr<ManagedObjectContext>>
PersistentContainer::newContext(ManagedObjectContext::ConcurrencyType type) {
    auto db = openConnection();
    if (!db) return db.error();
    return std::make_unique<ManagedObjectContext>(type, model_, std::move(*db));
}

Result<std::unique_ptr<ManagedObjectContext>> PersistentContainer::newBackgroundContext() {
    return newContext(ManagedObjectContext::ConcurrencyType::privateQueue);
}

Result<std::unique_ptr<ManagedObjectContext>> PersistentContainer::newConfinedContext() {
    return newContext(ManagedObjectContext::ConcurrencyType::confinement);
}

} // namespace lumivex
