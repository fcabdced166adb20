#pragma once

#include "Manager/Devices/Device.h"

#include "Platform/Location/LocationService.h"

#include <functional>
#include <memory>

namespace lumivex {

// A thin wrapper around the platform location manager: the one-shot position read used to
// stamp tracked devices, and the permission check of the map screen.
class LocationManager {
  public:
    // By default the platform's location manager as the app is configured (see
    // LocationService::createDefault); main thread.
    LocationManager();
    explicit LocationManager(std::shared_ptr<LocationService> locationManager);

    // Hands the last known position to `completion` at once, on the caller's thread, or
    // does nothing when the platform has none. Starts nothing and waits for nothing.
    void requestCurrentLocation(const std::function<void(const Location&)>& completion);

    // Checks the permission on a background worker and prints what it found; when access
    // is denied it calls `showLocationAlert` on that background worker. The callee shows the
    // location permission alert over the asking screen and must hand the work to the main
    // thread itself (the alert manager does).
    void checkLocationAuthorization(std::function<void()> showLocationAlert);

    const std::shared_ptr<LocationService>& locationManager() const { return locationManager_; }

  private:
    std::shared_ptr<LocationService> locationManager_;
};

} // namespace lumivex
