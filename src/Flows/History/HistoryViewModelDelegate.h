#pragma once

namespace lumivex {

// What the history tab's screen asks of its coordinator.
class HistoryViewModelDelegate {
  public:
    virtual ~HistoryViewModelDelegate() = default;
};

} // namespace lumivex
