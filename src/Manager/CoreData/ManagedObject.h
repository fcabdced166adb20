#pragma once

#include "EntityDescription.h"

#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace lumivex {

class ManagedObjectContext;

// One stored object, read and written by attribute name. An absent value is an invalid
// QVariant. Values are QString, QDateTime (UTC), QUuid, bool or double by attribute type.
// An object belongs to the context that made or fetched it and is used on that context's
// thread only.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
  public:
    ManagedObject(const EntityDescription& entity, ManagedObjectContext* context);

    const EntityDescription& entity() const { return *entity_; }
    // The row once saved; 0 before.
    std::int64_t objectID() const { return rowId_; }

    // Absent (invalid) for an unknown attribute, an absent value or one of the wrong type.
    QVariant value(const QString& attribute) const;
    QVariant value(int index) const { return values_[std::size_t(index)]; }
    // Marks the object changed in its context. Unknown attributes are ignored.
    void setValue(const QString& attribute, const QVariant& value);

  private:
    friend class ManagedObjectContext;

    const EntityDescription* entity_;
    ManagedObjectContext* context_;
    std::vector<QVariant> values_;
    std::int64_t rowId_ = 0;
    bool changed_ = false;
    bool deleted_ = false;
};

using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

} // namespace lumivex
