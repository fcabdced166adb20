#pragma once

#include "Scheduler.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace lumivex {

// A scheduler whose clock only moves when told to. The thread that makes it is its main
// thread. Posted tasks and timers run inside advance()/runPending()/waitUntil() on that
// thread; background work runs on real worker threads and hands results back with post().
class VirtualScheduler final : public Scheduler {
  public:
    VirtualScheduler();
    ~VirtualScheduler() override;

    void post(Task task) override;
    TimerHandle after(double seconds, Task task) override;
    TimerHandle every(double seconds, RepeatingTask task) override;
    using Scheduler::every;
    void background(Task work) override;
    double now() const override;
    bool isMainThread() const override;

    // Moves the clock forward by `seconds`, running every task that falls due, in time
    // order, each at its own time. Also runs Qt's posted events between tasks.
    void advance(double seconds);
    // Runs everything due at the current time (including tasks those tasks post).
    void runPending();
    // Runs due tasks and Qt events until `done` holds or `realTimeoutMs` of real time pass
    // (for results coming back from real threads, sockets or servers). The clock stays.
    bool waitUntil(const std::function<bool()>& done, int realTimeoutMs = 5000);
    // Waits until every background task handed out so far has finished, its captures
    // released (on one of its own workers: every other one).
    void drainBackground(int realTimeoutMs = 5000);
    std::size_t pendingCount() const;

  private:
    struct Entry {
        Task once;
        RepeatingTask repeating;
        std::shared_ptr<CancelToken> token;
        double interval = 0;
    };
    using Key = std::pair<double, std::uint64_t>;

    // The count of running workers. Each worker holds it, not the scheduler, so that the
    // scheduler may go as soon as the count reaches 0, whatever the worker does after that.
    struct Workers {
        std::mutex mutex;
        std::condition_variable idle;
        int running = 0;
    };

    TimerHandle insert(double at, Entry entry);
    bool runOneDue(double limit);
    void processQtEvents();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Key, Entry> queue_;
    std::uint64_t sequence_ = 0;
    double now_ = 0;
    std::thread::id mainThread_;
    std::shared_ptr<Workers> workers_ = std::make_shared<Workers>();
};

} // namespace lumivex
