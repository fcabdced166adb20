#pragma once

namespace lumivex {

// What the camera tab's screen asks of its coordinator.
class CameraViewModelDelegate {
  public:
    virtual ~CameraViewModelDelegate() = default;
};

} // namespace lumivex
