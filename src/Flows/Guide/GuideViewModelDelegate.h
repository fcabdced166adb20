#pragma once

namespace lumivex {

// What the guide tab's screen asks of its coordinator.
class GuideViewModelDelegate {
  public:
    virtual ~GuideViewModelDelegate() = default;
    virtual void showSettings() = 0;
};

} // namespace lumivex
