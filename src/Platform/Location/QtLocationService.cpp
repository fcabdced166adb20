#include "QtLocationService.h"

#include <QGeoPositionInfoSource>

namespace lumivex {

QtLocationService::QtLocationService() {
    source_ = QGeoPositionInfoSource::createDefaultSource(this);
    if (!source_) {
        enabled_ = false;
        status_ = LocationAuthorizationStatus::notDetermined;
        return;
    }
    enabled_ = true;
    updateStatusFromSource();
    QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this] { updateStatusFromSource(); });
    QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (!info.isValid()) return;
        std::lock_guard lock(mutex_);
        last_ = GeoLocation{info.coordinate().latitude(), info.coordinate().longitude()};
        status_ = LocationAuthorizationStatus::authorizedWhenInUse;
    });
}

QtLocationService::~QtLocationService() = default;

void QtLocationService::updateStatusFromSource() {
    switch (source_->error()) {
    case QGeoPositionInfoSource::AccessError:
        status_ = LocationAuthorizationStatus::denied;
        break;
    case QGeoPositionInfoSource::ClosedError:
    case QGeoPositionInfoSource::UnknownSourceError:
        // The service behind the source is gone: as good as switched off.
        enabled_ = false;
        break;
    default:
        status_ = LocationAuthorizationStatus::authorizedWhenInUse;
        break;
    }
}

void QtLocationService::requestWhenInUseAuthorization() {
    if (!source_ || updatesStarted_) return;
    updatesStarted_ = true;
    source_->startUpdates();
}

void QtLocationService::setDesiredAccuracyBest() {
    if (source_) source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
}

std::optional<GeoLocation> QtLocationService::location() const {
    {
        std::lock_guard lock(mutex_);
        if (last_) return last_;
    }
    if (!source_) return std::nullopt;
    const auto info = source_->lastKnownPosition();
    if (!info.isValid() || !info.coordinate().isValid()) return std::nullopt;
    return GeoLocation{info.coordinate().latitude(), info.coordinate().longitude()};
}

} // namespace lumivex
