#pragma once

#include <QString>

#include <functional>

namespace lumivex {

// What happens when the store cannot go on (the file cannot be opened, the main context
// cannot be saved). By default the message goes to the console and the process aborts;
// tests install a handler that throws so that the stop can be observed. A handler that
// returns still ends in abort(): the caller must never continue past a fatal error.
class FatalErrorHandler {
  public:
    using Handler = std::function<void(const QString& message)>;

    static void set(Handler handler);
    static void reset();
    [[noreturn]] static void stop(const QString& message);
};

} // namespace lumivex
