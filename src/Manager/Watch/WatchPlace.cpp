#include "WatchPlace.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace lumivex {

double watchDistanceMeters(const WatchPlace::Position& a, const WatchPlace::Position& b) {
    double meters = 0;
    GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, meters);
    return meters;
}

bool WatchPlace::distinct(const WatchPlace& a, const WatchPlace& b) {
    if (a.position && b.position) {
        // An accuracy that is not a number or negative is no accuracy at all: it cannot
        // shrink the margin.
        const auto margin = [](double accuracy) { return std::isfinite(accuracy) && accuracy > 0 ? accuracy : 0.0; };
        return watchDistanceMeters(*a.position, *b.position) >
               separationMeters + margin(a.position->accuracy) + margin(b.position->accuracy);
    }
    if (a.network && b.network) return *a.network != *b.network;
    return false;
}

bool WatchPlace::same(const WatchPlace& a, const WatchPlace& b) {
    if (bool(a.position) != bool(b.position) || bool(a.network) != bool(b.network)) return false;
    if (a.network && *a.network != *b.network) return false;
    return !distinct(a, b);
}

QString WatchPlace::networkKey(const std::optional<QString>& gatewayMac, const QString& gatewayAddress,
                               const QString& subnet) {
    if (gatewayMac && !gatewayMac->isEmpty()) return gatewayMac->toLower() + QLatin1Char(' ') + subnet;
    return QStringLiteral("gw %1 %2").arg(gatewayAddress, subnet);
}

std::optional<QString> WatchPlace::subnet() const {
    if (!network) return std::nullopt;
    return network->section(QLatin1Char(' '), -1);
}

QString WatchPlace::describe() const {
    if (position) {
        QString text = QStringLiteral("%1, %2").arg(position->latitude, 0, 'f', 5).arg(position->longitude, 0, 'f', 5);
        if (position->accuracy > 0) text += QStringLiteral(" (±%1 m)").arg(qRound(position->accuracy));
        return text;
    }
    if (network) {
        // The subnet is what a person recognises; the hardware address tells two alike apart.
        return QStringLiteral("network %1").arg(*subnet());
    }
    return {};
}

} // namespace lumivex
