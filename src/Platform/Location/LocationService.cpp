#include "LocationService.h"

#include "FixedLocationService.h"
#include "QtLocationService.h"

#include "Platform/Core/Console.h"

#include <QStringList>

#include <cmath>

namespace lumivex {

void LocationService::setUpdateHandlers(UpdateHandler didUpdateLocations, FailureHandler didFailWithError) {
    didUpdateLocations_ = std::move(didUpdateLocations);
    didFailWithError_ = std::move(didFailWithError);
}

void LocationService::deliverLocations(const std::vector<GeoLocation>& locations) const {
    if (updating_ && didUpdateLocations_) didUpdateLocations_(locations);
}

void LocationService::deliverFailure(const Error& error) const {
    if (updating_ && didFailWithError_) didFailWithError_(error);
}

std::optional<GeoLocation> LocationService::parsePosition(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool okLat = false, okLon = false;
    const double lat = parts[0].trimmed().toDouble(&okLat);
    const double lon = parts[1].trimmed().toDouble(&okLon);
    if (!okLat || !okLon || !std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180)
        return std::nullopt;
    return GeoLocation{lat, lon};
}

std::shared_ptr<LocationService> LocationService::createDefault() {
    std::optional<GeoLocation> fixed;
    {
        const QString env = qEnvironmentVariable("LUMIVEX_FIXED_POSITION");
        if (!env.isEmpty()) {
            fixed = parsePosition(env);
            if (!fixed)
                console::print(QStringLiteral("LUMIVEX_FIXED_POSITION is not \"latitude,longitude\" in degrees: ") +
                               env);
        }
    }
    if (fixed) return std::make_shared<FixedLocationService>(fixed);
    return std::make_shared<QtLocationService>();
}

} // namespace lumivex
