// The ARP sweep's rounds on simulated links: answers that come back at once, answers that are
// lost at random, and a link that passes only so many answers a second through a short queue.
#include "Platform/Lan/ProbeRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>

using namespace lumivex;

namespace {

constexpr std::uint32_t network = 0xc0a84d00; // 192.168.77.0/24

// The link between the scanner and the hosts, as the scanner sees it: answers to its requests
// come back after `latency`, unless lost at random or dropped by a full queue in front of a
// link that passes `answersPerSecond` (0: no limit).
struct Link {
    std::set<std::uint32_t> alive;
    double latency = 0.001;
    double loss = 0;
    double answersPerSecond = 0;
    int queue = 0;

    std::mt19937 random{7};
    std::multimap<double, std::uint32_t> inFlight; // by arrival
    double lastDeparture = 0;

    void request(std::uint32_t address, double now) {
        if (!alive.count(address) || std::bernoulli_distribution(loss)(random)) return;
        double arrival = now + latency;
        if (answersPerSecond > 0) {
            const auto waiting = std::count_if(inFlight.begin(), inFlight.end(),
                                               [&](const auto& answer) { return answer.first > arrival; });
            if (waiting >= queue) return;
            arrival = std::max(arrival, lastDeparture) + 1.0 / answersPerSecond;
            lastDeparture = arrival;
        }
        inFlight.emplace(arrival, address);
    }
    double nextArrival() const {
        return inFlight.empty() ? std::numeric_limits<double>::infinity() : inFlight.begin()->first;
    }
};

struct Outcome {
    std::set<std::uint32_t> found;
    double lastFound = 0;
    double end = 0;
    double lastRequest = 0;
    std::size_t requests = 0;
    int rounds = 0;
    std::vector<double> requestTimes;
};

Outcome sweep(Link& link, ProbeRounds::Settings settings = {}) {
    std::vector<std::uint32_t> targets;
    for (std::uint32_t a = network + 1; a < network + 255; ++a)
        if (a != network + 2) targets.push_back(a); // .2 is the scanner
    ProbeRounds rounds(targets, 0, settings);
    Outcome outcome;
    double now = 0;
    for (int step = 0; step < 1000000 && !rounds.finished(now); ++step) {
        while (const auto address = rounds.due(now)) {
            rounds.sent(now);
            link.request(*address, now);
            outcome.requestTimes.push_back(now);
            outcome.lastRequest = now;
        }
        while (!link.inFlight.empty() && link.inFlight.begin()->first <= now) {
            const std::uint32_t address = link.inFlight.begin()->second;
            link.inFlight.erase(link.inFlight.begin());
            rounds.heard(address, now, true);
            if (outcome.found.insert(address).second) outcome.lastFound = now;
        }
        const double next = std::min(rounds.nextDue(), link.nextArrival());
        now = std::max(now, next);
    }
    EXPECT_TRUE(rounds.finished(now));
    outcome.end = now;
    outcome.requests = rounds.requestsSent();
    outcome.rounds = rounds.rounds();
    return outcome;
}

std::set<std::uint32_t> hosts(int count) {
    std::set<std::uint32_t> alive;
    for (int i = 0; i < count; ++i)
        alive.insert(network + 3 + std::uint32_t(i) * 4);
    return alive;
}

TEST(LanProbeRounds, AQuietNetworkIsAskedOnceAndOnceMoreAndTheSearchEndsSoon) {
    const struct {
        const char* name;
        int hosts;
    } cases[] = {{"empty network", 0}, {"40 hosts", 40}, {"60 hosts", 60}};
    for (const auto& c : cases) {
        Link link;
        link.alive = hosts(c.hosts);
        const Outcome outcome = sweep(link);
        EXPECT_EQ(outcome.found, link.alive) << c.name;
        EXPECT_EQ(outcome.rounds, 2) << c.name;
        // The retry round asks a few found hosts again to see whether answers get lost.
        const std::size_t checks = std::min<std::size_t>(3, link.alive.size());
        EXPECT_EQ(outcome.requests, 253u + 253u - link.alive.size() + checks) << c.name;
        EXPECT_LT(outcome.lastFound, 0.13) << c.name; // the first round, at 2,000 requests a second
        EXPECT_LT(outcome.end, 0.6) << c.name;
    }
}

TEST(LanProbeRounds, ALossyNetworkIsAskedUntilItGivesUpEveryHost) {
    const struct {
        const char* name;
        double loss;
        double answersPerSecond;
        int queue;
        double latency;
        double allFoundBy;
    } cases[] = {
        {"16 kbit/s link, five answers queued", 0, 47, 5, 0.001, 2.0},
        {"half the answers lost, slow answers", 0.5, 0, 0, 0.12, 2.0},
        {"six of ten answers lost", 0.6, 0, 0, 0.002, 3.0},
    };
    for (const auto& c : cases) {
        Link link;
        link.alive = hosts(60);
        link.loss = c.loss;
        link.answersPerSecond = c.answersPerSecond;
        link.queue = c.queue;
        link.latency = c.latency;
        const Outcome outcome = sweep(link);
        EXPECT_EQ(outcome.found, link.alive) << c.name;
        EXPECT_GT(outcome.rounds, 2) << c.name;
        EXPECT_LT(outcome.lastFound, c.allFoundBy) << c.name;
        EXPECT_LE(outcome.end, 3.0) << c.name;
    }
}

TEST(LanProbeRounds, TheBudgetBoundsTheAskingAndTheWaiting) {
    Link link;
    link.alive = hosts(60);
    link.loss = 0.97; // hosts keep turning up, one now and then
    ProbeRounds::Settings settings;
    settings.budget = 1.5;
    const Outcome outcome = sweep(link, settings);
    EXPECT_LT(outcome.found.size(), link.alive.size());
    EXPECT_GT(outcome.rounds, 5);
    EXPECT_LE(outcome.lastRequest, 1.5 - settings.shortestLateWait);
    EXPECT_LE(outcome.end, 1.5);
    EXPECT_GT(outcome.end, 1.5 - 2 * settings.shortestLateWait); // asked until the budget was nearly spent
}

TEST(LanProbeRounds, RetriesAskNoFasterThanAnswersHaveArrived) {
    // Answers trickle in at 100 a second: a retry round that expects as many answers as the
    // first round brought slows down so they can come back at that rate.
    Link link;
    link.alive = hosts(40);
    link.answersPerSecond = 100;
    link.queue = 1000;
    const Outcome outcome = sweep(link);
    EXPECT_EQ(outcome.found, link.alive);
    ASSERT_GT(outcome.requestTimes.size(), 300u);
    // The first round at full pace, the second one more slowly.
    EXPECT_NEAR(outcome.requestTimes[252] - outcome.requestTimes[0], 252 / 2000.0, 0.001);
    const double secondRound = outcome.requestTimes[300] - outcome.requestTimes[260];
    EXPECT_GT(secondRound, 1.25 * 40 / 2000.0);
}

} // namespace
