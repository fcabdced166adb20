#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"
#include "ManagedObjectModel.h"
#include "SqliteConnection.h"
#include "StoreReason.h"

#include "Platform/Core/Cancellable.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lumivex {

// A scratch pad over the store with its own SQLite connection. Inserted, changed and
// deleted objects stay pending until save(), which writes them all in one transaction.
// Two contexts never share a connection, so one can write while the other reads.
class ManagedObjectContext {
  public:
    // What one successful save wrote, with the objects as they were saved.
    struct SavedChanges {
        std::vector<ManagedObjectPtr> inserted;
        std::vector<ManagedObjectPtr> updated;
        std::vector<ManagedObjectPtr> deleted;
    };
    using SaveObserver = std::function<void(const SavedChanges&)>;

    enum class ConcurrencyType {
        mainQueue,    // used on the main thread
        privateQueue, // owns a thread of its own; work reaches it through perform/performAndWait
        confinement,  // used by the one thread that made it (a history fetch)
    };

    ManagedObjectContext(ConcurrencyType type, std::shared_ptr<const ManagedObjectModel> model,
                         std::unique_ptr<SqliteConnection> connection);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    ConcurrencyType concurrencyType() const { return type_; }
    const ManagedObjectModel& model() const { return *model_; }

    // Stops the app when the model has no such entity: the model must contain every
    // entity the app writes.
    ManagedObjectPtr insertNewObject(const QString& entityName);

    Result<std::vector<ManagedObjectPtr>> fetch(const FetchRequest& request);
    // Visits the fetched objects one by one without keeping them (reading only); large
    // reads skip the per-object bookkeeping this way.
    Status fetchEach(const FetchRequest& request, const std::function<void(const ManagedObject&)>& visit);

    void deleteObject(const ManagedObjectPtr& object);
    // Deletes, at the next save, every stored object of the entity whose `key` lies in
    // [from, until) (an invalid bound leaves that side open; objects without a key stay unless
    // both are open): one statement on the key's index, whatever the size of the table, in the
    // save's transaction after its inserts and updates. Whether anything is there is looked up
    // first (a read): true when the deletion is pending, false when there was nothing to
    // delete. Objects deleted this way are not fetched, so save observers do not see them.
    Result<bool> deleteRange(const QString& entityName, const QString& key, const QVariant& from,
                             const QVariant& until);
    // One range deletion of several that go together; `match`, when named, narrows it to the
    // objects whose `match` attribute holds `matchValue` (an index on (match, key) serves it).
    struct Range {
        QString entityName;
        QString key;
        QVariant from, until;
        QString match = {};
        QVariant matchValue = {};
    };
    // deleteRange for each of `ranges`, all or none: when any look-up fails, nothing is
    // pending and the error is returned. True when at least one deletion is pending.
    Result<bool> deleteRanges(const std::vector<Range>& ranges);
    bool hasChanges() const;
    // Writes every pending change in one transaction. On failure nothing is written and the
    // changes stay pending.
    Status save();
    // Forgets the pending changes (objects already in memory keep their values).
    void rollback();

    // Calls `observer` after every successful save, on the thread that saved (the context's
    // own), once the transaction has committed. The observer may read the objects but must
    // not change or save this context. Subscribing and cancelling work from any thread; the
    // subscription ends with the returned handle or with the context.
    [[nodiscard]] AnyCancellable observeSaves(SaveObserver observer);

    // Runs `block` in the context's turn: later, on its thread (perform), or now, with the
    // caller waiting (performAndWait). A private-queue context runs a performAndWait block
    // that has nothing queued ahead of it on the caller's thread, and one called from inside
    // a block at once. An exception thrown by the block reaches the waiting caller.
    void perform(std::function<void()> block);
    void performAndWait(const std::function<void()>& block);

  private:
    friend class ManagedObject;
    void objectDidChange(ManagedObject* object);
    Status writeInsert(ManagedObject& object);
    // An entity's INSERT, made once: a save of one record costs its values, not its SQL.
    const std::string& insertSql(const EntityDescription& entity);
    Status writeUpdate(const ManagedObject& object);
    Status writeDelete(const ManagedObject& object);
    struct RangeDeletion {
        const EntityDescription* entity;
        int key;
        QVariant from, until;
        int match = -1; // no narrowing
        QVariant matchValue;
    };
    // The condition of a range deletion (" WHERE ..." or nothing) with its values bound from 1.
    static std::string rangeCondition(const RangeDeletion& range);
    static void bindRange(SqliteStatement& statement, const RangeDeletion& range);
    Status writeRangeDelete(const RangeDeletion& range);
    // Runs fixed SQL through the connection's statement cache (BEGIN, COMMIT, ROLLBACK).
    Status run(const std::string& sql);
    Status runQuery(const FetchRequest& request, const std::function<void(ManagedObject&)>& row);
    void runWorker();

    ConcurrencyType type_;
    std::shared_ptr<const ManagedObjectModel> model_;
    std::unique_ptr<SqliteConnection> db_;

    std::vector<ManagedObjectPtr> inserted_;
    std::vector<ManagedObjectPtr> updated_;
    std::vector<ManagedObjectPtr> deleted_;
    std::vector<RangeDeletion> deletedRanges_;
    std::map<const EntityDescription*, std::string> insertSql_;

    struct SaveObservers {
        std::mutex mutex;
        std::uint64_t nextId = 0;
        std::map<std::uint64_t, std::shared_ptr<const SaveObserver>> observers;
    };
    void notifySaved(SavedChanges changes);
    std::shared_ptr<SaveObservers> saveObservers_ = std::make_shared<SaveObservers>();

    // A private-queue context's turn: blocks run one at a time, in the order handed in,
    // on the worker or (performAndWait with nothing ahead) on the caller's thread.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;          // a block is running
    std::thread::id runningThread_; // ... on this thread
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace lumivex
