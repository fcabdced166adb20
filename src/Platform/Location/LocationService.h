#pragma once

#include "GeoLocation.h"
#include "LocationAuthorizationStatus.h"

#include <QString>

#include <memory>
#include <optional>

namespace lumivex {

// The platform's location manager. Made and asked for positions on the main thread;
// locationServicesEnabled() and authorizationStatus() may be asked from any thread.
class LocationService {
  public:
    virtual ~LocationService() = default;

    virtual bool locationServicesEnabled() const = 0;
    virtual LocationAuthorizationStatus authorizationStatus() const = 0;
    virtual void requestWhenInUseAuthorization() = 0;
    virtual void setDesiredAccuracyBest() = 0;
    // The last known position, at once; nothing if the platform has none.
    virtual std::optional<GeoLocation> location() const = 0;

    // The location manager used when the app's options give no position:
    // $LUMIVEX_FIXED_POSITION="lat,lon" if set, otherwise the system's positioning source.
    static std::shared_ptr<LocationService> createDefault();
    // "lat,lon" in degrees; nothing for a text that is not a valid position.
    static std::optional<GeoLocation> parsePosition(const QString& text);
};

} // namespace lumivex
