#pragma once

namespace lumivex {

class StartViewModelDelegate {
  public:
    virtual ~StartViewModelDelegate() = default;
    // The remote configuration fetch has completed; the start screen is done.
    virtual void startViewModelDidFinish() = 0;
};

} // namespace lumivex
