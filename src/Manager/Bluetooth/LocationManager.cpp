#include "LocationManager.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"

namespace lumivex {

LocationManager::LocationManager() : locationManager_(LocationService::createDefault()) {}

LocationManager::LocationManager(std::shared_ptr<LocationService> locationManager)
    : locationManager_(std::move(locationManager)) {}

void LocationManager::requestCurrentLocation(const std::function<void(const Location&)>& completion) {
    if (!locationManager_) return;
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->setDesiredAccuracyBest();
    if (const auto position = locationManager_->location())
        completion(Location{position->latitude, position->longitude});
}

void LocationManager::checkLocationAuthorization(std::function<void()> showLocationAlert) {
    Scheduler::main().background([platform = locationManager_, alert = std::move(showLocationAlert)] {
        if (!platform) {
            console::print("none");
            return;
        }
        if (!platform->locationServicesEnabled()) {
            console::print("denied");
            return;
        }
        switch (platform->authorizationStatus()) {
        case LocationAuthorizationStatus::notDetermined:
            console::print("notDetermined");
            break;
        case LocationAuthorizationStatus::restricted:
            console::print("restricted");
            break;
        case LocationAuthorizationStatus::denied:
            if (alert) alert();
            break;
        case LocationAuthorizationStatus::authorizedAlways:
        case LocationAuthorizationStatus::authorizedWhenInUse:
            break; // allowed: nothing to say
        }
    });
}

} // namespace lumivex
