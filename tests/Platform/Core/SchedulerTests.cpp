#include "Support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace lumivex;
using lumivex::testing::VirtualClockTest;

using SchedulerTest = VirtualClockTest;

TEST_F(SchedulerTest, DelaysRunInTimeOrderAtTheirOwnTime) {
    std::vector<std::pair<int, double>> fired;
    clock->after(0.5, [&] { fired.push_back({2, clock->now()}); });
    clock->after(0.1, [&] { fired.push_back({1, clock->now()}); });
    clock->post([&] { fired.push_back({0, clock->now()}); });
    EXPECT_TRUE(fired.empty()) << "nothing runs on the caller's turn";
    advance(0.3);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_DOUBLE_EQ(fired[1].second, 0.1);
    advance(1.0);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2].first, 2);
    EXPECT_DOUBLE_EQ(fired[2].second, 0.5);
    EXPECT_DOUBLE_EQ(clock->now(), 1.3);
}

TEST_F(SchedulerTest, RepeatingTimerTicksUntilItStopsItself) {
    int ticks = 0;
    auto handle = clock->every(0.1, [&](const TimerHandle& self) {
        if (++ticks == 52) self.cancel();
    });
    advance(10.0);
    EXPECT_EQ(ticks, 52);
    EXPECT_FALSE(handle.isValid());
}

TEST_F(SchedulerTest, CancelledDelayNeverRuns) {
    bool ran = false;
    auto handle = clock->after(0.5, [&] { ran = true; });
    advance(0.4);
    handle.cancel();
    advance(1.0);
    EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, BackgroundWorkReturnsThroughTheMainQueue) {
    std::atomic<bool> ranOffMain{false};
    bool delivered = false;
    clock->background([&] {
        ranOffMain = !clock->isMainThread();
        clock->post([&] { delivered = clock->isMainThread(); });
    });
    EXPECT_TRUE(waitUntil([&] { return delivered; }));
    EXPECT_TRUE(ranOffMain);
}

// Once the destructor has returned, every worker has let go of its task (and what the task
// held) and touches the scheduler no more. The loop gives the thread leg the chance to see a
// worker still signalling the scheduler's wake-up as it goes.
TEST(VirtualSchedulerLifetime, DestructorReturnsOnlyOnceEveryWorkerHasLetGo) {
    std::atomic<bool> released{false};
    auto scheduler = std::make_unique<VirtualScheduler>();
    std::shared_ptr<int> held(new int(0), [&released](int* p) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        delete p;
        released = true;
    });
    scheduler->background([held] {});
    held.reset();
    scheduler.reset();
    EXPECT_TRUE(released) << "a task's captures outlived the scheduler";

    for (int i = 0; i < 200; ++i) {
        auto brief = std::make_unique<VirtualScheduler>();
        brief->background([] {});
        brief.reset();
    }
}

// A scheduler that is in use stays alive until its user is done, also when another one is
// installed meanwhile (a test's clock replaced while a worker still posts to it).
TEST(SchedulerInstall, TheSchedulerInUseOutlivesTheInstallThatReplacesIt) {
    const auto previous = Scheduler::current();
    auto first = std::make_shared<VirtualScheduler>();
    const std::weak_ptr<VirtualScheduler> watch = first;
    Scheduler::install(first);
    first.reset();
    {
        auto&& inUse = Scheduler::main();
        Scheduler::install(std::make_shared<VirtualScheduler>());
        ASSERT_FALSE(watch.expired()) << "freed while in use";
        EXPECT_DOUBLE_EQ(inUse.now(), 0.0);
    }
    EXPECT_TRUE(watch.expired()) << "released once its user is done";

    std::atomic<bool> stop{false};
    std::thread poster([&stop] {
        while (!stop)
            Scheduler::main().post([] {});
    });
    for (int i = 0; i < 2000; ++i)
        Scheduler::install(std::make_shared<VirtualScheduler>());
    stop = true;
    poster.join();
    Scheduler::install(previous);
}
