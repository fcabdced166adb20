#pragma once

#include "ManagedObjectContext.h"
#include "ManagedObjectModel.h"
#include "StoreReason.h"

#include <QString>

#include <memory>

namespace lumivex {

// The store file with its model: opens it, checks that it is this app's store at a schema
// version this build can read, brings an older one up to date, and makes the contexts.
// A file that is damaged, foreign or from a newer version is left exactly as it was.
class PersistentContainer {
  public:
    PersistentContainer(QString name, std::shared_ptr<const ManagedObjectModel> model, QString storePath);

    const QString& name() const { return name_; }
    const QString& storePath() const { return storePath_; }
    std::shared_ptr<const ManagedObjectModel> model() const { return model_; }

    // Opens the store. The error says why it could not (a StoreReason), and where the file is.
    Status loadPersistentStores();

    // The main-thread context (made by loadPersistentStores).
    ManagedObjectContext& viewContext() { return *viewContext_; }
    // A private-queue context with its own thread and connection.
    Result<std::unique_ptr<ManagedObjectContext>> newBackgroundContext();
    // A context for one read on the calling thread (history fetches on a worker).
    Result<std::unique_ptr<ManagedObjectContext>> newConfinedContext();

  private:
    Result<std::unique_ptr<SqliteConnection>> openConnection();
    Status checkFolder() const;
    Status checkAndMigrate(SqliteConnection& db);
    Result<std::unique_ptr<ManagedObjectContext>> newContext(ManagedObjectContext::ConcurrencyType type);

    QString name_;
    std::shared_ptr<const ManagedObjectModel> model_;
    QString storePath_;
    std::unique_ptr<ManagedObjectContext> viewContext_;
};

} // namespace lumivex
