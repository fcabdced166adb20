#include "Scheduler.h"

#include "QtScheduler.h"

#include <mutex>

namespace lumivex {

namespace {
std::mutex& installLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Scheduler>& installed() {
    static std::shared_ptr<Scheduler> s;
    return s;
}
} // namespace

Scheduler::Handle Scheduler::main() {
    return Handle(current());
}

std::shared_ptr<Scheduler> Scheduler::current() {
    std::lock_guard lock(installLock());
    auto& s = installed();
    if (!s) s = std::make_shared<QtScheduler>();
    return s;
}

void Scheduler::install(std::shared_ptr<Scheduler> scheduler) {
    std::lock_guard lock(installLock());
    installed() = std::move(scheduler);
}

} // namespace lumivex
