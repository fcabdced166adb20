#include "WiFiDevice.h"

namespace lumivex {

namespace {
QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}
} // namespace

std::optional<QDateTime> WiFiDevice::dateWiFi() const {
    const QVariant v = object_->value(QStringLiteral("dateWiFi"));
    return v.isValid() ? std::optional(v.toDateTime()) : std::nullopt;
}
std::optional<QString> WiFiDevice::ipWiFi() const {
    const QVariant v = object_->value(QStringLiteral("ipWiFi"));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}
std::optional<QString> WiFiDevice::nameWiFi() const {
    const QVariant v = object_->value(QStringLiteral("nameWiFi"));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}
bool WiFiDevice::isTrackedWiFi() const {
    return object_->value(QStringLiteral("isTrackedWiFi")).toBool();
}

void WiFiDevice::setDateWiFi(const QDateTime& date) {
    object_->setValue(QStringLiteral("dateWiFi"), date);
}
void WiFiDevice::setIpWiFi(const std::optional<QString>& ip) {
    object_->setValue(QStringLiteral("ipWiFi"), optionalText(ip));
}
void WiFiDevice::setNameWiFi(const std::optional<QString>& name) {
    object_->setValue(QStringLiteral("nameWiFi"), optionalText(name));
}
void WiFiDevice::setIsTrackedWiFi(bool tracked) {
    object_->setValue(QStringLiteral("isTrackedWiFi"), tracked);
}

} // namespace lumivex
