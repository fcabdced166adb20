#include "Platform/Core/Subject.h"

#include <gtest/gtest.h>

using namespace lumivex;

TEST(Subject, DeliversOnlyAfterSubscriptionAndStopsWhenCancelled) {
    PassthroughSubject<int> subject;
    subject.send(1);
    std::vector<int> seen;
    {
        CancelBag bag;
        bag.insert(subject.sink([&](int v) { seen.push_back(v); }));
        subject.send(2);
        subject.send(3);
    }
    subject.send(4);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(subject.subscriberCount(), 0u);
}

TEST(Subject, ReceiverMayCancelAnotherDuringDelivery) {
    PassthroughSubject<int> subject;
    AnyCancellable second;
    int firstCalls = 0, secondCalls = 0;
    auto first = subject.sink([&](int) {
        ++firstCalls;
        second.cancel();
    });
    second = subject.sink([&](int) { ++secondCalls; });
    subject.send(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}
