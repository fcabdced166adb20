#include "FatalErrorHandler.h"

#include "Platform/Core/Console.h"

#include <cstdlib>
#include <mutex>

namespace lumivex {

namespace {
std::mutex& handlerLock() {
    static std::mutex m;
    return m;
}
FatalErrorHandler::Handler& installedHandler() {
    static FatalErrorHandler::Handler h;
    return h;
}
} // namespace

void FatalErrorHandler::set(Handler handler) {
    std::lock_guard lock(handlerLock());
    installedHandler() = std::move(handler);
}

void FatalErrorHandler::reset() {
    set({});
}

void FatalErrorHandler::stop(const QString& message) {
    Handler handler;
    {
        std::lock_guard lock(handlerLock());
        handler = installedHandler();
    }
    if (handler)
        handler(message);
    else
        console::print(message);
    std::abort();
}

} // namespace lumivex
