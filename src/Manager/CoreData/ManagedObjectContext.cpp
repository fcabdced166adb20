#include "ManagedObjectContext.h"

#include "FatalErrorHandler.h"
#include "Platform/Core/Scheduler.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <functional>

namespace lumivex {

namespace {

using Type = EntityDescription::AttributeType;

std::string quoted(const QString& identifier) {
    // Identifiers come from the object model only; quoting keeps names such as "id" plain.
    return '"' + identifier.toStdString() + '"';
}

void bindValue(SqliteStatement& statement, int index, Type type, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (type) {
    case Type::string:
        statement.bind(index, value.toString());
        return;
    case Type::date: {
        const QDateTime date = value.toDateTime();
        if (date.isValid())
            statement.bind(index, std::int64_t(date.toMSecsSinceEpoch()));
        else
            statement.bindNull(index);
        return;
    }
    case Type::uuid: {
        const QUuid uuid =
            value.metaType() == QMetaType::fromType<QUuid>() ? value.value<QUuid>() : QUuid(value.toString());
        statement.bind(index, uuid);
        return;
    }
    case Type::boolean:
        statement.bind(index, std::int64_t(value.toBool() ? 1 : 0));
        return;
    case Type::doubleValue:
        statement.bind(index, value.toDouble());
        return;
    }
}

// Texts repeat a lot down a column (the same hosts and names scan after scan): one read
// shares one string per recent distinct value instead of decoding and allocating each.
class TextCache {
  public:
    QString text(const SqliteStatement& statement, int column) {
        const QByteArrayView bytes = statement.textBytes(column);
        Slot& slot = slots_[qHash(bytes) % slotCount];
        if (!slot.used || QByteArrayView(slot.bytes) != bytes) {
            slot.bytes = bytes.toByteArray();
            slot.text = QString::fromUtf8(bytes);
            slot.used = true;
        }
        return slot.text;
    }

  private:
    static constexpr std::size_t slotCount = 256;
    struct Slot {
        bool used = false;
        QByteArray bytes;
        QString text;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(slotCount);
};

// A value of the wrong storage class counts as absent.
QVariant readValue(const SqliteStatement& statement, int column, Type type, TextCache* texts = nullptr) {
    using Kind = SqliteStatement::Kind;
    const Kind kind = statement.kind(column);
    switch (type) {
    case Type::string:
        if (kind != Kind::text) return {};
        return texts ? QVariant(texts->text(statement, column)) : QVariant(statement.text(column));
    case Type::date:
        return kind == Kind::integer ? QVariant(QDateTime::fromMSecsSinceEpoch(statement.integer(column), Qt::UTC))
                                     : QVariant();
    case Type::uuid: {
        if (kind != Kind::blob) return {};
        const QByteArray bytes = statement.blob(column);
        return bytes.size() == 16 ? QVariant::fromValue(QUuid::fromRfc4122(bytes)) : QVariant();
    }
    case Type::boolean:
        return kind == Kind::integer ? QVariant(statement.integer(column) != 0) : QVariant();
    case Type::doubleValue:
        if (kind == Kind::real) return statement.real(column);
        if (kind == Kind::integer) return double(statement.integer(column));
        return {};
    }
    return {};
}

Error unknownEntity(const QString& name) {
    return Error::make(StoreReason::unknownEntity,
                       QStringLiteral("The object model has no entity named \"%1\"").arg(name),
                       QStringLiteral("entity: ") + name);
}

Error unknownAttribute(const QString& entity, const QString& attribute) {
    return Error::make(StoreReason::unknownEntity,
                       QStringLiteral("The entity \"%1\" has no attribute named \"%2\"").arg(entity, attribute),
                       QStringLiteral("attribute: %1.%2").arg(entity, attribute));
}

} // namespace

ManagedObjectContext::ManagedObjectContext(ConcurrencyType type, std::shared_ptr<const ManagedObjectModel> model,
                                           std::unique_ptr<SqliteConnection> connection)
    : type_(type), model_(std::move(model)), db_(std::move(connection)) {
    if (type_ == ConcurrencyType::privateQueue) worker_ = std::thread([this] { runWorker(); });
}

ManagedObjectContext::~ManagedObjectContext() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        queueChanged_.notify_all();
        worker_.join();
    }
}

void ManagedObjectContext::runWorker() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [this] { return !running_ && (stopping_ || !queue_.empty()); });
        if (queue_.empty()) return; // stopping, and everything handed in has run
        std::function<void()> block = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        runningThread_ = std::this_thread::get_id();
        lock.unlock();
        block();
        block = nullptr; // what the block holds goes before the next one starts
        lock.lock();
        running_ = false;
        runningThread_ = {};
    }
}

void ManagedObjectContext::perform(std::function<void()> block) {
    switch (type_) {
    case ConcurrencyType::privateQueue: {
        {
            std::lock_guard lock(queueMutex_);
            queue_.push_back(std::move(block));
        }
        queueChanged_.notify_all();
        return;
    }
    case ConcurrencyType::mainQueue:
        Scheduler::main().post(std::move(block));
        return;
    case ConcurrencyType::confinement:
        block();
        return;
    }
}

void ManagedObjectContext::performAndWait(const std::function<void()>& block) {
    if (type_ == ConcurrencyType::confinement ||
        (type_ == ConcurrencyType::mainQueue && Scheduler::main().isMainThread())) {
        block();
        return;
    }
    if (type_ == ConcurrencyType::privateQueue) {
        std::unique_lock lock(queueMutex_);
        if (running_ && runningThread_ == std::this_thread::get_id()) {
            lock.unlock();
            block(); // called from inside a block of this context
            return;
        }
        if (!running_ && queue_.empty()) {
            // Nothing ahead of it: run it here, in the context's turn, as a serial queue runs
            // a synchronous call on the caller's thread. Handing it to the worker would cost
            // two thread wake-ups per call, which a busy or single core turns into
            // milliseconds.
            running_ = true;
            runningThread_ = std::this_thread::get_id();
            lock.unlock();
            struct EndTurn {
                ManagedObjectContext& context;
                ~EndTurn() {
                    bool more = false;
                    {
                        std::lock_guard lock(context.queueMutex_);
                        context.running_ = false;
                        context.runningThread_ = {};
                        more = !context.queue_.empty() || context.stopping_;
                    }
                    if (more) context.queueChanged_.notify_all();
                }
            } endTurn{*this};
            block();
            return;
        }
    }
    // Behind other work: queued after it, with the caller asleep until it has run. The
    // waiting state is shared with the worker, so neither side can outlive it.
    struct Waiter {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        std::exception_ptr failure;
    };
    auto waiter = std::make_shared<Waiter>();
    perform([waiter, &block] {
        std::exception_ptr failure;
        try {
            block();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(waiter->mutex);
            waiter->failure = failure;
            waiter->done = true;
        }
        waiter->changed.notify_all();
    });
    std::unique_lock lock(waiter->mutex);
    waiter->changed.wait(lock, [&] { return waiter->done; });
    if (waiter->failure) std::rethrow_exception(waiter->failure);
}

ManagedObjectPtr ManagedObjectContext::insertNewObject(const QString& entityName) {
    const EntityDescription* entity = model_->entity(entityName);
    if (!entity) {
        FatalErrorHandler::stop(unresolvedErrorLine(unknownEntity(entityName)));
    }
    auto object = std::make_shared<ManagedObject>(*entity, this);
    inserted_.push_back(object);
    return object;
}

void ManagedObjectContext::objectDidChange(ManagedObject* object) {
    if (object->rowId_ == 0 || object->changed_ || object->deleted_) return; // inserts carry their values
    object->changed_ = true;
    updated_.push_back(object->shared_from_this());
}

void ManagedObjectContext::deleteObject(const ManagedObjectPtr& object) {
    if (!object || object->context_ != this || object->deleted_) return;
    if (object->rowId_ == 0) {
        inserted_.erase(std::remove(inserted_.begin(), inserted_.end(), object), inserted_.end());
        return;
    }
    object->deleted_ = true;
    deleted_.push_back(object);
}

std::string ManagedObjectContext::rangeCondition(const RangeDeletion& range) {
    const std::string key = quoted(range.entity->attributes[std::size_t(range.key)].name);
    std::vector<std::string> terms;
    if (range.match >= 0) terms.push_back(quoted(range.entity->attributes[std::size_t(range.match)].name) + " = ?");
    if (range.from.isValid()) terms.push_back(key + " >= ?");
    if (range.until.isValid()) terms.push_back(key + " < ?");
    std::string condition;
    for (const auto& term : terms)
        condition += (condition.empty() ? " WHERE " : " AND ") + term;
    return condition;
}

void ManagedObjectContext::bindRange(SqliteStatement& statement, const RangeDeletion& range) {
    const Type type = range.entity->attributes[std::size_t(range.key)].type;
    int index = 1;
    if (range.match >= 0)
        bindValue(statement, index++, range.entity->attributes[std::size_t(range.match)].type, range.matchValue);
    if (range.from.isValid()) bindValue(statement, index++, type, range.from);
    if (range.until.isValid()) bindValue(statement, index, type, range.until);
}

Result<bool> ManagedObjectContext::deleteRange(const QString& entityName, const QString& key, const QVariant& from,
                                               const QVariant& until) {
    return deleteRanges({Range{entityName, key, from, until}});
}

Result<bool> ManagedObjectContext::deleteRanges(const std::vector<Range>& ranges) {
    std::vector<RangeDeletion> found;
    for (const Range& asked : ranges) {
        const EntityDescription* entity = model_->entity(asked.entityName);
        if (!entity) return unknownEntity(asked.entityName);
        const int keyIndex = entity->indexOf(asked.key);
        if (keyIndex < 0) return unknownAttribute(asked.entityName, asked.key);
        const int matchIndex = asked.match.isEmpty() ? -1 : entity->indexOf(asked.match);
        if (!asked.match.isEmpty() && matchIndex < 0) return unknownAttribute(asked.entityName, asked.match);
        RangeDeletion range{entity, keyIndex, asked.from, asked.until, matchIndex, asked.matchValue};
        Error error;
        SqliteStatement statement =
            db_->prepare("SELECT EXISTS (SELECT 1 FROM " + quoted(entity->name) + rangeCondition(range) + ")", &error);
        if (!statement.valid()) return error;
        bindRange(statement, range);
        const int code = statement.step();
        if (code != SQLITE_ROW) return db_->lastError(code, StoreReason::readFailed);
        if (statement.integer(0) != 0) found.push_back(std::move(range));
    }
    if (found.empty()) return false;
    for (auto& range : found)
        deletedRanges_.push_back(std::move(range));
    return true;
}

Status ManagedObjectContext::writeRangeDelete(const RangeDeletion& range) {
    Error error;
    SqliteStatement statement =
        db_->prepare("DELETE FROM " + quoted(range.entity->name) + rangeCondition(range), &error);
    if (!statement.valid()) return error;
    bindRange(statement, range);
    const int code = statement.step();
    if (code != SQLITE_DONE) return db_->lastError(code);
    return {};
}

bool ManagedObjectContext::hasChanges() const {
    return !inserted_.empty() || !updated_.empty() || !deleted_.empty() || !deletedRanges_.empty();
}

void ManagedObjectContext::rollback() {
    for (auto& o : updated_)
        o->changed_ = false;
    for (auto& o : deleted_)
        o->deleted_ = false;
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    deletedRanges_.clear();
}

const std::string& ManagedObjectContext::insertSql(const EntityDescription& entity) {
    std::string& sql = insertSql_[&entity];
    if (sql.empty()) {
        std::string columns, marks;
        for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
            if (i) {
                columns += ", ";
                marks += ", ";
            }
            columns += quoted(entity.attributes[i].name);
            marks += '?';
        }
        sql = "INSERT INTO " + quoted(entity.name) + " (" + columns + ") VALUES (" + marks + ")";
    }
    return sql;
}

Status ManagedObjectContext::writeInsert(ManagedObject& object) {
    Error error;
    const EntityDescription& entity = object.entity();
    SqliteStatement statement = db_->prepare(insertSql(entity), &error);
    if (!statement.valid()) return error;
    for (std::size_t i = 0; i < entity.attributes.size(); ++i)
        bindValue(statement, int(i) + 1, entity.attributes[i].type, object.values_[i]);
    const int code = statement.step();
    if (code != SQLITE_DONE) return db_->lastError(code);
    return {};
}

Status ManagedObjectContext::writeUpdate(const ManagedObject& object) {
    Error error;
    const EntityDescription& entity = object.entity();
    std::string assignments;
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) {
        if (i) assignments += ", ";
        assignments += quoted(entity.attributes[i].name) + " = ?";
    }
    SqliteStatement statement =
        db_->prepare("UPDATE " + quoted(entity.name) + " SET " + assignments + " WHERE \"pk\" = ?", &error);
    if (!statement.valid()) return error;
    const int count = int(entity.attributes.size());
    for (int i = 0; i < count; ++i)
        bindValue(statement, i + 1, entity.attributes[std::size_t(i)].type, object.values_[std::size_t(i)]);
    statement.bind(count + 1, std::int64_t(object.rowId_));
    const int code = statement.step();
    if (code != SQLITE_DONE) return db_->lastError(code);
    return {};
}

Status ManagedObjectContext::writeDelete(const ManagedObject& object) {
    Error error;
    SqliteStatement statement =
        db_->prepare("DELETE FROM " + quoted(object.entity().name) + " WHERE \"pk\" = ?", &error);
    if (!statement.valid()) return error;
    statement.bind(1, std::int64_t(object.rowId_));
    const int code = statement.step();
    if (code != SQLITE_DONE) return db_->lastError(code);
    return {};
}

Status ManagedObjectContext::run(const std::string& sql) {
    Error error;
    SqliteStatement statement = db_->prepare(sql, &error);
    if (!statement.valid()) return error;
    const int code = statement.step();
    if (code != SQLITE_DONE && code != SQLITE_ROW) return db_->lastError(code);
    return {};
}

Status ManagedObjectContext::save() {
    if (!hasChanges()) return {};
    // IMMEDIATE takes the write lock up front, so waiting for another writer goes through
    // the busy time-out instead of failing on a read-to-write upgrade.
    if (auto begun = run("BEGIN IMMEDIATE"); !begun) return begun;
    auto fail = [this](Status failed) {
        (void)run("ROLLBACK");
        return failed;
    };
    std::vector<std::int64_t> newRows;
    newRows.reserve(inserted_.size());
    for (auto& object : inserted_) {
        if (auto written = writeInsert(*object); !written) return fail(written);
        newRows.push_back(db_->lastInsertRowId());
    }
    for (auto& object : updated_) {
        if (object->deleted_) continue;
        if (auto written = writeUpdate(*object); !written) return fail(written);
    }
    for (auto& object : deleted_)
        if (auto written = writeDelete(*object); !written) return fail(written);
    for (const auto& range : deletedRanges_)
        if (auto written = writeRangeDelete(range); !written) return fail(written);
    if (auto committed = run("COMMIT"); !committed) return fail(committed);

    for (std::size_t i = 0; i < inserted_.size(); ++i)
        inserted_[i]->rowId_ = newRows[i];
    for (auto& object : updated_)
        object->changed_ = false;
    for (auto& object : deleted_)
        object->context_ = nullptr;
    SavedChanges saved;
    saved.inserted = std::move(inserted_);
    for (auto& object : updated_)
        if (!object->deleted_) saved.updated.push_back(std::move(object));
    saved.deleted = std::move(deleted_);
    inserted_.clear();
    updated_.clear();
    deleted_.clear();
    deletedRanges_.clear();
    notifySaved(std::move(saved));
    return {};
}

AnyCancellable ManagedObjectContext::observeSaves(SaveObserver observer) {
    std::lock_guard lock(saveObservers_->mutex);
    const auto id = saveObservers_->nextId++;
    saveObservers_->observers.emplace(id, std::make_shared<const SaveObserver>(std::move(observer)));
    return AnyCancellable([weak = std::weak_ptr<SaveObservers>(saveObservers_), id] {
        if (auto observers = weak.lock()) {
            std::lock_guard lock(observers->mutex);
            observers->observers.erase(id);
        }
    });
}

void ManagedObjectContext::notifySaved(SavedChanges changes) {
    std::vector<std::shared_ptr<const SaveObserver>> observers;
    {
        std::lock_guard lock(saveObservers_->mutex);
        if (saveObservers_->observers.empty()) return;
        for (const auto& [id, observer] : saveObservers_->observers)
            observers.push_back(observer);
    }
    // Called outside the lock, so an observer may subscribe or cancel.
    for (const auto& observer : observers)
        (*observer)(changes);
}

Status ManagedObjectContext::runQuery(const FetchRequest& request, const std::function<void(ManagedObject&)>& row) {
    const EntityDescription* entity = model_->entity(request.entityName);
    if (!entity) return unknownEntity(request.entityName);
    std::string sql = "SELECT \"pk\"";
    for (const auto& attribute : entity->attributes)
        sql += ", " + quoted(attribute.name);
    sql += " FROM " + quoted(entity->name);
    // Every value is bound as a parameter, in the order of the conditions.
    std::vector<std::function<void(SqliteStatement&, int)>> bound;
    auto bindLater = [&bound](Type type, const QVariant& value) {
        bound.push_back(
            [type, value](SqliteStatement& statement, int index) { bindValue(statement, index, type, value); });
    };
    std::vector<std::string> conditions;
    if (request.predicate) {
        const int predicateIndex = entity->indexOf(request.predicate->attribute);
        if (predicateIndex < 0) return unknownAttribute(entity->name, request.predicate->attribute);
        const bool absent = !request.predicate->value.isValid() || request.predicate->value.isNull();
        conditions.push_back(quoted(request.predicate->attribute) + (absent ? " IS NULL" : " = ?"));
        if (!absent) bindLater(entity->attributes[std::size_t(predicateIndex)].type, request.predicate->value);
    }
    if (request.after || request.notBefore.isValid()) {
        if (request.sortDescriptors.size() != 1 || request.sortDescriptors[0].ascending)
            return Error::make(StoreReason::readFailed, QStringLiteral("A keyset page needs one descending sort"),
                               QStringLiteral("entity: ") + entity->name);
        const QString& key = request.sortDescriptors[0].key;
        const int keyIndex = entity->indexOf(key);
        if (keyIndex < 0) return unknownAttribute(entity->name, key);
        const Type type = entity->attributes[std::size_t(keyIndex)].type;
        if (request.after) {
            // The first term is a range on the index; the second drops the page's own date.
            conditions.push_back(quoted(key) + " <= ? AND (" + quoted(key) + " < ? OR \"pk\" > ?)");
            bindLater(type, request.after->value);
            bindLater(type, request.after->value);
            bound.push_back(
                [pk = request.after->pk](SqliteStatement& statement, int index) { statement.bind(index, pk); });
        }
        if (request.notBefore.isValid()) {
            conditions.push_back(quoted(key) + " >= ?");
            bindLater(type, request.notBefore);
        }
    }
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    sql += " ORDER BY ";
    for (const auto& sort : request.sortDescriptors) {
        if (entity->indexOf(sort.key) < 0) return unknownAttribute(entity->name, sort.key);
        sql += quoted(sort.key) + (sort.ascending ? " ASC, " : " DESC, ");
    }
    sql += "\"pk\" ASC"; // ties keep the order of writing
    if (request.limit > 0) sql += " LIMIT " + std::to_string(request.limit);

    Error error;
    SqliteStatement statement = db_->prepare(sql, &error);
    if (!statement.valid()) return error;
    for (std::size_t i = 0; i < bound.size(); ++i)
        bound[i](statement, int(i) + 1);

    const int count = int(entity->attributes.size());
    ManagedObject object(*entity, nullptr);
    // Short reads (the tracked devices) skip the text cache: it only pays off on long ones.
    constexpr int rowsBeforeCaching = 64;
    std::vector<TextCache> texts;
    for (int rows = 0;; ++rows) {
        if (rows == rowsBeforeCaching) texts.resize(std::size_t(count));
        const int code = statement.step();
        if (code == SQLITE_DONE) return {};
        if (code != SQLITE_ROW) return db_->lastError(code, StoreReason::readFailed);
        object.rowId_ = statement.integer(0);
        for (int i = 0; i < count; ++i)
            object.values_[std::size_t(i)] = readValue(statement, i + 1, entity->attributes[std::size_t(i)].type,
                                                       texts.empty() ? nullptr : &texts[std::size_t(i)]);
        row(object);
    }
}

Result<std::vector<ManagedObjectPtr>> ManagedObjectContext::fetch(const FetchRequest& request) {
    std::vector<ManagedObjectPtr> objects;
    const Status ran = runQuery(request, [&](ManagedObject& row) {
        auto object = std::make_shared<ManagedObject>(row.entity(), this);
        object->values_ = row.values_;
        object->rowId_ = row.rowId_;
        objects.push_back(std::move(object));
    });
    if (!ran) return ran.error();
    return objects;
}

Status ManagedObjectContext::fetchEach(const FetchRequest& request,
                                       const std::function<void(const ManagedObject&)>& visit) {
    return runQuery(request, [&](ManagedObject& row) { visit(row); });
}

} // namespace lumivex
