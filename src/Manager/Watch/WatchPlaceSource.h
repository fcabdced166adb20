#pragma once

#include "WatchPlace.h"

#include <functional>
#include <memory>

namespace lumivex {

class LocationService;

// Where the machine is for a watch scan: the platform's last known position with its
// accuracy, and the network (CurrentNetwork), each when known. Main thread.
class WatchPlaceSource {
  public:
    virtual ~WatchPlaceSource() = default;
    virtual WatchPlace current() = 0;

    // The position from `location` (none: no position), the network from the kernel.
    static std::unique_ptr<WatchPlaceSource> system(std::shared_ptr<LocationService> location);
    // Whatever `read` says (tests, the replay).
    static std::unique_ptr<WatchPlaceSource> scripted(std::function<WatchPlace()> read);
};

} // namespace lumivex
