#include "VirtualScheduler.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <chrono>

namespace lumivex {

namespace {
// The workers whose task the calling thread is running, if any.
thread_local const void* runningFor = nullptr;
} // namespace

VirtualScheduler::VirtualScheduler() : mainThread_(std::this_thread::get_id()) {}

VirtualScheduler::~VirtualScheduler() {
    drainBackground(10000);
}

TimerHandle VirtualScheduler::insert(double at, Entry entry) {
    auto token = entry.token;
    {
        std::lock_guard lock(mutex_);
        queue_.emplace(Key{at, sequence_++}, std::move(entry));
    }
    wake_.notify_all();
    return TimerHandle(token);
}

void VirtualScheduler::post(Task task) {
    double at;
    {
        std::lock_guard lock(mutex_);
        at = now_;
    }
    insert(at, Entry{std::move(task), {}, std::make_shared<CancelToken>(), 0});
}

TimerHandle VirtualScheduler::after(double seconds, Task task) {
    double at;
    {
        std::lock_guard lock(mutex_);
        at = now_ + std::max(0.0, seconds);
    }
    return insert(at, Entry{std::move(task), {}, std::make_shared<CancelToken>(), 0});
}

TimerHandle VirtualScheduler::every(double seconds, RepeatingTask task) {
    const double interval = std::max(1e-6, seconds);
    double at;
    {
        std::lock_guard lock(mutex_);
        at = now_ + interval;
    }
    return insert(at, Entry{{}, std::move(task), std::make_shared<CancelToken>(), interval});
}

void VirtualScheduler::background(Task work) {
    auto workers = workers_;
    {
        std::lock_guard lock(workers->mutex);
        ++workers->running;
    }
    QThreadPool::globalInstance()->start([workers, work = std::move(work)]() mutable {
        runningFor = workers.get();
        work();
        // What the task holds goes before it counts as finished: a test that drains the
        // workers may check at once that nothing holds its objects any more.
        work = nullptr;
        runningFor = nullptr;
        std::lock_guard lock(workers->mutex);
        --workers->running;
        workers->idle.notify_all();
    });
}

double VirtualScheduler::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool VirtualScheduler::isMainThread() const {
    return std::this_thread::get_id() == mainThread_;
}

bool VirtualScheduler::runOneDue(double limit) {
    Entry entry;
    Key key;
    {
        std::lock_guard lock(mutex_);
        auto it = queue_.begin();
        if (it == queue_.end() || it->first.first > limit) return false;
        key = it->first;
        entry = std::move(it->second);
        queue_.erase(it);
        if (key.first > now_) now_ = key.first;
    }
    if (entry.token->isCancelled()) return true;
    if (entry.repeating) {
        TimerHandle handle(entry.token);
        entry.repeating(handle);
        if (!entry.token->isCancelled()) {
            const double next = key.first + entry.interval;
            std::lock_guard lock(mutex_);
            queue_.emplace(Key{next, sequence_++}, std::move(entry));
        }
    } else {
        entry.token->cancel(); // a fired one-shot is no longer valid
        entry.once();
    }
    return true;
}

void VirtualScheduler::processQtEvents() {
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void VirtualScheduler::runPending() {
    for (;;) {
        processQtEvents();
        if (!runOneDue(now())) break;
    }
    processQtEvents();
}

void VirtualScheduler::advance(double seconds) {
    const double target = now() + std::max(0.0, seconds);
    runPending();
    while (runOneDue(target))
        processQtEvents();
    {
        std::lock_guard lock(mutex_);
        now_ = target;
    }
    runPending();
}

bool VirtualScheduler::waitUntil(const std::function<bool()>& done, int realTimeoutMs) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(realTimeoutMs);
    for (;;) {
        runPending();
        if (done()) return true;
        if (clock::now() >= deadline) return false;
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(2));
    }
}

void VirtualScheduler::drainBackground(int realTimeoutMs) {
    Workers& workers = *workers_;
    // A worker that drains (or drops the last hold on the scheduler) cannot wait for itself.
    const int self = runningFor == &workers ? 1 : 0;
    std::unique_lock lock(workers.mutex);
    workers.idle.wait_for(lock, std::chrono::milliseconds(realTimeoutMs), [&] { return workers.running <= self; });
}

std::size_t VirtualScheduler::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace lumivex
