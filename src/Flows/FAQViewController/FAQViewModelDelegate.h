#pragma once

namespace lumivex {

// The FAQ screen's coordinator. The screen closes itself; nothing is asked of it yet.
class FAQViewModelDelegate {
  public:
    virtual ~FAQViewModelDelegate() = default;
};

} // namespace lumivex
