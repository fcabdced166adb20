#include "WatchPlaceSource.h"

#include "Platform/Lan/CurrentNetwork.h"
#include "Platform/Location/LocationService.h"

namespace lumivex {

namespace {

class SystemPlaceSource final : public WatchPlaceSource {
  public:
    explicit SystemPlaceSource(std::shared_ptr<LocationService> location) : location_(std::move(location)) {}

    WatchPlace current() override {
        WatchPlace place;
        if (location_ && location_->locationServicesEnabled()) {
            if (const auto p = location_->location())
                place.position = WatchPlace::Position{p->latitude, p->longitude, p->horizontalAccuracy};
        }
        if (const auto network = CurrentNetwork::read())
            place.network = WatchPlace::networkKey(network->gatewayMac, network->gatewayAddress, network->subnet);
        return place;
    }

  private:
    std::shared_ptr<LocationService> location_;
};

class ScriptedPlaceSource final : public WatchPlaceSource {
  public:
    explicit ScriptedPlaceSource(std::function<WatchPlace()> read) : read_(std::move(read)) {}
    WatchPlace current() override { return read_ ? read_() : WatchPlace{}; }

  private:
    std::function<WatchPlace()> read_;
};

} // namespace

std::unique_ptr<WatchPlaceSource> WatchPlaceSource::system(std::shared_ptr<LocationService> location) {
    return std::make_unique<SystemPlaceSource>(std::move(location));
}

std::unique_ptr<WatchPlaceSource> WatchPlaceSource::scripted(std::function<WatchPlace()> read) {
    return std::make_unique<ScriptedPlaceSource>(std::move(read));
}

} // namespace lumivex
