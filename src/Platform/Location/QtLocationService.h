#pragma once

#include "LocationService.h"

#include <QObject>

#include <atomic>
#include <mutex>

class QGeoPositionInfoSource;

namespace lumivex {

// The system's positioning source through Qt Positioning (GeoClue on a desktop).
//
// Linux has no per-app permission prompt, so the status is read from the source itself:
// no source at all means location services are off; a source that refuses access means
// denied; a source that works means authorised when in use. Asking for authorisation starts
// position updates, so that the last known position stays current the way the phone's
// platform keeps it; nothing ever waits for a fix.
class QtLocationService final : public QObject, public LocationService {
    Q_OBJECT
  public:
    QtLocationService();
    ~QtLocationService() override;

    bool locationServicesEnabled() const override { return enabled_.load(); }
    LocationAuthorizationStatus authorizationStatus() const override { return status_.load(); }
    void requestWhenInUseAuthorization() override;
    void setDesiredAccuracyBest() override;
    std::optional<GeoLocation> location() const override;
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override { setUpdatingLocation(false); }
    std::shared_ptr<LocationService> makeAnother() const override { return std::make_shared<QtLocationService>(); }

  private:
    void updateStatusFromSource();
    void reportFailure();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    QGeoPositionInfoSource* source_ = nullptr;
    bool updatesStarted_ = false;
    std::atomic<bool> enabled_{false};
    std::atomic<LocationAuthorizationStatus> status_{LocationAuthorizationStatus::notDetermined};
    mutable std::mutex mutex_;
    std::optional<GeoLocation> last_;
};

} // namespace lumivex
