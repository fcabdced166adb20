#pragma once

#include "Manager/Devices/Device.h"

namespace lumivex {

// What the device finder hears from its view model: the followed device as the newest list
// has it.
class DetailsBLEViewModelDelegate {
  public:
    virtual ~DetailsBLEViewModelDelegate() = default;
    virtual void didUpdateDevice(const Device& device) = 0;
};

} // namespace lumivex
