#include "StoreTestSupport.h"

#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace lumivex::testing {
namespace {

using ContextTurnTest = StoreTest;

// The background context's blocks run one at a time and in the order handed in, whichever
// thread hands them in and whether they run on the worker or on the waiting caller.
TEST_F(ContextTurnTest, BlocksRunOneAtATimeInOrderFromEveryThread) {
    ManagedObjectContext& context = store().backgroundContext();
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<int> order; // written inside blocks only
    auto block = [&](int tag) {
        return [&, tag] {
            if (inside.fetch_add(1) != 0) ++overlaps;
            QThread::usleep(tag % 7 == 0 ? 200 : 0);
            order.push_back(tag);
            inside.fetch_sub(1);
        };
    };

    // Queued work ahead of a waiting caller runs first.
    context.perform(block(1));
    context.perform(block(2));
    context.performAndWait(block(3));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (i % 3 == 0)
                    context.perform(block(1000 * (t + 1) + i));
                else
                    context.performAndWait(block(1000 * (t + 1) + i));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    context.performAndWait([] {}); // everything queued before has run
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(order.size(), 3u + 4 * 200);
    // Each thread's own blocks keep their order.
    for (int t = 1; t <= 4; ++t) {
        int previous = -1;
        for (int tag : order) {
            if (tag / 1000 != t) continue;
            EXPECT_GT(tag, previous);
            previous = tag;
        }
    }
}

TEST_F(ContextTurnTest, NestedCallsRunAtOnceAndFailuresReachTheCaller) {
    ManagedObjectContext& context = store().backgroundContext();
    QStringList steps;
    context.performAndWait([&] {
        steps << QStringLiteral("outer");
        context.performAndWait([&] { steps << QStringLiteral("inner"); });
    });
    context.perform([&] { context.performAndWait([&] { steps << QStringLiteral("nested on the worker"); }); });
    EXPECT_THROW(context.performAndWait([] { throw std::runtime_error("broken"); }), std::runtime_error);
    context.perform([] {});
    EXPECT_THROW(context.performAndWait([] { throw std::runtime_error("broken while queued"); }), std::runtime_error);
    context.performAndWait([&] { steps << QStringLiteral("still working"); });
    EXPECT_EQ(steps, QStringList({"outer", "inner", "nested on the worker", "still working"}));
}

} // namespace
} // namespace lumivex::testing
