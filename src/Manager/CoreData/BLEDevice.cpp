#include "BLEDevice.h"

namespace lumivex {

std::optional<QDateTime> BLEDevice::dateBLE() const {
    const QVariant v = object_->value(QStringLiteral("dateBLE"));
    return v.isValid() ? std::optional(v.toDateTime()) : std::nullopt;
}
std::optional<QUuid> BLEDevice::idBLE() const {
    const QVariant v = object_->value(QStringLiteral("idBLE"));
    return v.isValid() ? std::optional(v.value<QUuid>()) : std::nullopt;
}
std::optional<QString> BLEDevice::nameBLE() const {
    const QVariant v = object_->value(QStringLiteral("nameBLE"));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}
bool BLEDevice::isTrackedBLE() const {
    return object_->value(QStringLiteral("isTrackedBLE")).toBool();
}
std::optional<int> BLEDevice::rssiBLE() const {
    const QVariant v = object_->value(QStringLiteral("rssiBLE"));
    return v.isValid() ? std::optional(int(v.toDouble())) : std::nullopt;
}
std::optional<QString> BLEDevice::kindBLE() const {
    const QVariant v = object_->value(QStringLiteral("kindBLE"));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

void BLEDevice::setDateBLE(const QDateTime& date) {
    object_->setValue(QStringLiteral("dateBLE"), date);
}
void BLEDevice::setIdBLE(const std::optional<QUuid>& id) {
    object_->setValue(QStringLiteral("idBLE"), id ? QVariant::fromValue(*id) : QVariant());
}
void BLEDevice::setNameBLE(const std::optional<QString>& name) {
    object_->setValue(QStringLiteral("nameBLE"), name ? QVariant(*name) : QVariant());
}
void BLEDevice::setIsTrackedBLE(bool tracked) {
    object_->setValue(QStringLiteral("isTrackedBLE"), tracked);
}
void BLEDevice::setRssiBLE(std::optional<int> rssi) {
    object_->setValue(QStringLiteral("rssiBLE"), rssi ? QVariant(double(*rssi)) : QVariant());
}
void BLEDevice::setKindBLE(const std::optional<QString>& kind) {
    object_->setValue(QStringLiteral("kindBLE"), kind ? QVariant(*kind) : QVariant());
}

} // namespace lumivex
