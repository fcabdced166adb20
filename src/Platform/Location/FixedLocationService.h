#pragma once

#include "LocationService.h"

#include <memory>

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
    // The position (or why there is none) arrives on the next turn of the main loop.
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override { setUpdatingLocation(false); }
    std::shared_ptr<LocationService> makeAnother() const override {
        return std::make_shared<FixedLocationService>(position_, status_, enabled_);
    }

    // Also reported at once while updates are on.
    void setPosition(std::optional<GeoLocation> position);

  private:
    void report();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::optional<GeoLocation> position_;
    const LocationAuthorizationStatus status_;
    const bool enabled_;
};

} // namespace lumivex
