#pragma once

namespace lumivex {

// Told when the distance unit screen is about to go, chosen or not, so the settings list
// shows the unit now stored.
class DistanceViewControllerDelegate {
  public:
    virtual ~DistanceViewControllerDelegate() = default;
    virtual void distanceViewControllerWillDisappear() = 0;
};

} // namespace lumivex
