#pragma once

#include "LocationService.h"

namespace lumivex {

// A machine without a positioning service that knows where it is: always authorised,
// always at the same place (or nowhere, for tests of the no-position case).
class FixedLocationService final : public LocationService {
  public:
    explicit FixedLocationService(std::optional<GeoLocation> position,
                                  LocationAuthorizationStatus status = LocationAuthorizationStatus::authorizedWhenInUse,
                                  bool servicesEnabled = true)
        : position_(position), status_(status), enabled_(servicesEnabled) {}

    bool locationServicesEnabled() const override { return enabled_; }
    LocationAuthorizationStatus authorizationStatus() const override { return status_; }
    void requestWhenInUseAuthorization() override {}
    void setDesiredAccuracyBest() override {}
    std::optional<GeoLocation> location() const override { return position_; }

    void setPosition(std::optional<GeoLocation> position) { position_ = position; }

  private:
    std::optional<GeoLocation> position_;
    const LocationAuthorizationStatus status_;
    const bool enabled_;
};

} // namespace lumivex
