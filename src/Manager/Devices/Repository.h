#pragma once

#include "Device.h"

#include <vector>

namespace lumivex {

// The four store operations on the user's tracked devices. Each runs synchronously: the
// caller waits until the store has done it.
class Repository {
  public:
    virtual ~Repository() = default;
    virtual std::vector<DevicePtr> fetchAll() = 0;
    virtual bool create(const Device& device) = 0;
    virtual bool update(const Device& device) = 0;
    virtual bool deleteDevice(const Device& device) = 0;
};

} // namespace lumivex
