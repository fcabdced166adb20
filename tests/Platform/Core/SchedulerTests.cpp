#include "Support/TestSupport.h"

#include <atomic>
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
