#pragma once

#include <functional>

namespace lumivex {

class FirebaseManagerConfigLoadable {
  public:
    virtual ~FirebaseManagerConfigLoadable() = default;
    // Fetches the remote configuration; `completion` runs exactly once, on the main thread,
    // with true, after the outcome has been stored (success or failure).
    virtual void fetchConfig(std::function<void(bool)> completion) = 0;
};

} // namespace lumivex
