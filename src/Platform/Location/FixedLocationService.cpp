#include "FixedLocationService.h"

#include "LocationError.h"

#include "Platform/Core/Scheduler.h"

namespace lumivex {

void FixedLocationService::startUpdatingLocation() {
    setUpdatingLocation(true);
    std::weak_ptr<bool> alive = alive_;
    Scheduler::main().post([this, alive] {
        if (alive.lock()) report();
    });
}

void FixedLocationService::setPosition(std::optional<GeoLocation> position) {
    position_ = position;
    if (isUpdatingLocation() && position_) deliverLocations({*position_});
}

void FixedLocationService::report() {
    if (!enabled_) {
        deliverFailure(
            Error::make(LocationErrorReason::servicesDisabled, QStringLiteral("Location services are off.")));
    } else if (status_ == LocationAuthorizationStatus::denied) {
        deliverFailure(Error::make(LocationErrorReason::denied, QStringLiteral("Access to the position was refused.")));
    } else if (position_) {
        deliverLocations({*position_});
    } else {
        deliverFailure(Error::make(LocationErrorReason::positionUnknown, QStringLiteral("The position is unknown.")));
    }
}

} // namespace lumivex
