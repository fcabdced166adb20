#include "WiFiDevice.h"

namespace lumivex {

namespace {
QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}
std::optional<QString> textValue(const ManagedObjectPtr& object, const QString& attribute) {
    const QVariant v = object->value(attribute);
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}
} // namespace

std::optional<QDateTime> WiFiDevice::dateWiFi() const {
    const QVariant v = object_->value(QStringLiteral("dateWiFi"));
    return v.isValid() ? std::optional(v.toDateTime()) : std::nullopt;
}
std::optional<QString> WiFiDevice::ipWiFi() const {
    return textValue(object_, QStringLiteral("ipWiFi"));
}
std::optional<QString> WiFiDevice::nameWiFi() const {
    return textValue(object_, QStringLiteral("nameWiFi"));
}
std::optional<QString> WiFiDevice::macWiFi() const {
    return textValue(object_, QStringLiteral("macWiFi"));
}
std::optional<QString> WiFiDevice::networkWiFi() const {
    return textValue(object_, QStringLiteral("networkWiFi"));
}
std::optional<QString> WiFiDevice::cameraWiFi() const {
    return textValue(object_, QStringLiteral("cameraWiFi"));
}
std::optional<QString> WiFiDevice::brandWiFi() const {
    return textValue(object_, QStringLiteral("brandWiFi"));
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
void WiFiDevice::setMacWiFi(const std::optional<QString>& mac) {
    object_->setValue(QStringLiteral("macWiFi"), optionalText(mac));
}
void WiFiDevice::setNetworkWiFi(const std::optional<QString>& network) {
    object_->setValue(QStringLiteral("networkWiFi"), optionalText(network));
}
void WiFiDevice::setCameraWiFi(const std::optional<QString>& camera) {
    object_->setValue(QStringLiteral("cameraWiFi"), optionalText(camera));
}
void WiFiDevice::setBrandWiFi(const std::optional<QString>& brand) {
    object_->setValue(QStringLiteral("brandWiFi"), optionalText(brand));
}

} // namespace lumivex
