#include "QtLocationService.h"

#include "LocationError.h"

#include "Platform/Core/Scheduler.h"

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
    QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this] {
        updateStatusFromSource();
        reportFailure();
    });
    QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        if (!info.isValid()) return;
        GeoLocation position{info.coordinate().latitude(), info.coordinate().longitude()};
        if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
            position.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
        {
            std::lock_guard lock(mutex_);
            last_ = position;
        }
        status_ = LocationAuthorizationStatus::authorizedWhenInUse;
        deliverLocations({position});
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

void QtLocationService::startUpdatingLocation() {
    setUpdatingLocation(true);
    requestWhenInUseAuthorization();
    std::weak_ptr<bool> alive = alive_;
    // A position already known, or a service that is not there, is told on the next turn,
    // as a fresh fix would be.
    Scheduler::main().post([this, alive] {
        if (!alive.lock()) return;
        if (!source_ || !enabled_) {
            reportFailure();
        } else if (const auto known = location()) {
            deliverLocations({*known});
        }
    });
}

void QtLocationService::reportFailure() {
    if (!source_ || !enabled_) {
        deliverFailure(Error::make(LocationErrorReason::servicesDisabled,
                                   QStringLiteral("No positioning service is running on this computer.")));
    } else if (status_ == LocationAuthorizationStatus::denied) {
        deliverFailure(Error::make(LocationErrorReason::denied,
                                   QStringLiteral("The positioning service refused access to the position.")));
    } else {
        deliverFailure(Error::make(LocationErrorReason::positionUnknown, QStringLiteral("The position is unknown.")));
    }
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
    GeoLocation position{info.coordinate().latitude(), info.coordinate().longitude()};
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        position.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    return position;
}

} // namespace lumivex
