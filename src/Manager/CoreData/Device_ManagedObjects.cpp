#include "Device_ManagedObjects.h"

namespace lumivex {

std::optional<QUuid> Device_ManagedObjects::id() const {
    const QVariant v = object_->value(QStringLiteral("id"));
    return v.isValid() ? std::optional(v.value<QUuid>()) : std::nullopt;
}
std::optional<QString> Device_ManagedObjects::name() const {
    const QVariant v = object_->value(QStringLiteral("name"));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}
double Device_ManagedObjects::latitude() const {
    return object_->value(QStringLiteral("latitude")).toDouble();
}
double Device_ManagedObjects::longitude() const {
    return object_->value(QStringLiteral("longitude")).toDouble();
}

void Device_ManagedObjects::setId(const QUuid& id) {
    object_->setValue(QStringLiteral("id"), QVariant::fromValue(id));
}
void Device_ManagedObjects::setName(const std::optional<QString>& name) {
    object_->setValue(QStringLiteral("name"), name ? QVariant(*name) : QVariant());
}
void Device_ManagedObjects::setLatitude(double latitude) {
    object_->setValue(QStringLiteral("latitude"), latitude);
}
void Device_ManagedObjects::setLongitude(double longitude) {
    object_->setValue(QStringLiteral("longitude"), longitude);
}

} // namespace lumivex
