#pragma once

#include "GeoLocation.h"
#include "LocationAuthorizationStatus.h"

#include "Platform/Core/Result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

    // Position updates, as the platform's location manager gives them to its delegate: the
    // new positions (oldest first), or why there is none, on the main thread, on a later
    // turn of the main loop, from startUpdatingLocation() until stopUpdatingLocation().
    using UpdateHandler = std::function<void(const std::vector<GeoLocation>& locations)>;
    using FailureHandler = std::function<void(const Error& error)>;
    void setUpdateHandlers(UpdateHandler didUpdateLocations, FailureHandler didFailWithError);
    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;

    // Another location manager of the same kind, with updates of its own (the platform gives
    // every screen its own): the same fixed position, or another source of the system's.
    virtual std::shared_ptr<LocationService> makeAnother() const = 0;

    // The location manager used when the app's options give no position:
    // $LUMIVEX_FIXED_POSITION="lat,lon" if set, otherwise the system's positioning source.
    static std::shared_ptr<LocationService> createDefault();
    // "lat,lon" in degrees; nothing for a text that is not a valid position.
    static std::optional<GeoLocation> parsePosition(const QString& text);

  protected:
    // Main thread; nothing happens unless updates are on.
    void deliverLocations(const std::vector<GeoLocation>& locations) const;
    void deliverFailure(const Error& error) const;
    bool isUpdatingLocation() const { return updating_; }
    void setUpdatingLocation(bool updating) { updating_ = updating; }

  private:
    UpdateHandler didUpdateLocations_;
    FailureHandler didFailWithError_;
    bool updating_ = false;
};

} // namespace lumivex
