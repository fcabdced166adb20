#include "ScanPlace.h"

#include <QTimeZone>

#include <cmath>

namespace lumivex {

namespace {

QVariant optionalNumber(const std::optional<double>& number) {
    return number && std::isfinite(*number) ? QVariant(*number) : QVariant();
}

std::optional<double> numberOf(const QVariant& v) {
    if (!v.isValid()) return std::nullopt;
    const double number = v.toDouble();
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<QString> textOf(const QVariant& v) {
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
}

} // namespace

QString toString(ScanKind kind) {
    return kind == ScanKind::wifi ? QStringLiteral("wifi") : QStringLiteral("ble");
}

ScanContext ScanContext::now(const QDateTime& date) {
    ScanContext context;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    context.timeZone = QString::fromUtf8(zone.id());
    context.utcOffsetSeconds = zone.isValid() ? zone.offsetFromUtc(date) : date.toLocalTime().offsetFromUtc();
    context.appVersion = QStringLiteral(LUMIVEX_VERSION);
    return context;
}

std::optional<QString> ScanPlace::kindScan() const {
    return textOf(object_->value(QStringLiteral("kindScan")));
}

std::optional<QDateTime> ScanPlace::dateScan() const {
    const QVariant v = object_->value(QStringLiteral("dateScan"));
    return v.isValid() ? std::optional(v.toDateTime()) : std::nullopt;
}

ScanContext ScanPlace::context() const {
    return contextOf(*object_);
}

ScanContext ScanPlace::contextOf(const ManagedObject& object) {
    ScanContext context;
    context.latitude = numberOf(object.value(QStringLiteral("latitudeScan")));
    context.longitude = numberOf(object.value(QStringLiteral("longitudeScan")));
    // A position is both coordinates or none.
    if (!context.latitude || !context.longitude) context.latitude = context.longitude = std::nullopt;
    context.accuracyMeters = numberOf(object.value(QStringLiteral("accuracyScan")));
    context.timeZone = object.value(QStringLiteral("zoneScan")).toString();
    if (const auto offset = numberOf(object.value(QStringLiteral("offsetScan"))))
        context.utcOffsetSeconds = int(*offset);
    context.gatewayMac = textOf(object.value(QStringLiteral("gatewayScan")));
    context.appVersion = object.value(QStringLiteral("versionScan")).toString();
    return context;
}

void ScanPlace::setKindScan(ScanKind kind) {
    object_->setValue(QStringLiteral("kindScan"), toString(kind));
}

void ScanPlace::setDateScan(const QDateTime& date) {
    object_->setValue(QStringLiteral("dateScan"), date);
}

void ScanPlace::setContext(const ScanContext& context) {
    const bool placed = context.latitude && context.longitude;
    object_->setValue(QStringLiteral("latitudeScan"), placed ? optionalNumber(context.latitude) : QVariant());
    object_->setValue(QStringLiteral("longitudeScan"), placed ? optionalNumber(context.longitude) : QVariant());
    object_->setValue(QStringLiteral("accuracyScan"), placed ? optionalNumber(context.accuracyMeters) : QVariant());
    object_->setValue(QStringLiteral("zoneScan"), context.timeZone.isEmpty() ? QVariant() : QVariant(context.timeZone));
    object_->setValue(QStringLiteral("offsetScan"),
                      context.utcOffsetSeconds ? QVariant(double(*context.utcOffsetSeconds)) : QVariant());
    object_->setValue(QStringLiteral("gatewayScan"), context.gatewayMac ? QVariant(*context.gatewayMac) : QVariant());
    object_->setValue(QStringLiteral("versionScan"),
                      context.appVersion.isEmpty() ? QVariant() : QVariant(context.appVersion));
}

} // namespace lumivex
