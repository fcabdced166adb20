#pragma once

#include "Platform/Core/Result.h"

#include <functional>

namespace lumivex {

class FirebaseManagerConfigLoadable {
  public:
    virtual ~FirebaseManagerConfigLoadable() = default;
    // Fetches the remote configuration; `completion` runs exactly once, on the main thread,
    // after the outcome has been stored: success, or the fetch's error (a RemoteConfigReason;
    // noEndpoint when none is configured, which leaves the defaults as meant). Either way the
    // stored preferences are ready to be read.
    virtual void fetchConfig(std::function<void(Status)> completion) = 0;
};

} // namespace lumivex
