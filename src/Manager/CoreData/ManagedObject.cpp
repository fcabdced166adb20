#include "ManagedObject.h"

#include "ManagedObjectContext.h"

namespace lumivex {

ManagedObject::ManagedObject(const EntityDescription& entity, ManagedObjectContext* context)
    : entity_(&entity), context_(context), values_(entity.attributes.size()) {}

QVariant ManagedObject::value(const QString& attribute) const {
    const int index = entity_->indexOf(attribute);
    return index < 0 ? QVariant() : values_[std::size_t(index)];
}

void ManagedObject::setValue(const QString& attribute, const QVariant& value) {
    const int index = entity_->indexOf(attribute);
    if (index < 0) return;
    values_[std::size_t(index)] = value;
    if (context_) context_->objectDidChange(this);
}

} // namespace lumivex
