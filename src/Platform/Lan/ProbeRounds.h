#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumivex {

// When to ask which address, for a prober that can ask again at will (ARP).
//
// The first round asks every address at full pace; a quiet network answers it completely.
// Retry rounds ask the silent addresses again. Rounds follow each other without a pause while
// they find hosts; a round that finds nobody doubles the pause before the next. The first retry
// and each one after an empty round also ask a few hosts already found, spread over the round:
// their answers tell how many answers the network loses now, and so how many empty rounds it
// takes to be fairly sure nobody is left (one on a network that loses nothing, once a few
// checks have shown it). The budget ends the asking in any case.
// A retry round's pace follows the answers: it asks no faster than the answers it may bring (as
// many as the round before found) can arrive at the highest rate answers have arrived so far.
//
// Pure logic on the caller's clock (seconds).
class ProbeRounds {
  public:
    struct Settings {
        double pace = 2000;             // requests a second: the first round's, and the most later
        double slowestPace = 100;       // the least a retry round slows down to
        double firstPause = 0.1;        // after the first round: slow hosts answer meanwhile
        double pause = 0.05;            // after the first empty round, doubled after each further one
        double shortestLateWait = 0.15; // how long answers may still come after the last request:
        double longestLateWait = 0.5;   //  twice the slowest answer seen, within these bounds
        int checksPerRound = 3;         // found hosts asked again by a round that checks the loss
        int checksWeighed = 6;          // the latest checks that tell the loss
        double doubt = 0.05;            // chance, at the measured loss, that a host is still missed
        int mostEmptyRounds = 6;        // however lossy the network
        double budget = 3.0;            // seconds from the start: nothing is asked later, nothing waited for
    };

    ProbeRounds(std::vector<std::uint32_t> targets, double start, Settings settings);

    // The address whose request is due at `now`, if any; it stays due until sent() is called.
    std::optional<std::uint32_t> due(double now);
    // The request that due() gave went out at `now`.
    void sent(double now);
    // Something was heard from `address`. `reply` says it answered a request of ours.
    void heard(std::uint32_t address, double now, bool reply);

    // When due() may next give an address, or finished() turn true.
    double nextDue() const;
    // Nothing more will be asked, and the time for late answers has passed.
    bool finished(double now) const;

    int rounds() const { return round_; }
    std::size_t requestsSent() const { return requests_; }
    // Of the found hosts asked again lately, the share that answered (1 before any was asked).
    double answerRatio() const;

  private:
    struct Target {
        std::uint32_t address = 0;
        bool heard = false;
        double lastAsked = -1;
        bool checking = false; // asked again after it was found, answer pending
    };
    struct Check {
        std::size_t target;
        double asked;
    };

    void endRound(double now);
    void beginRound(double now);
    void expireChecks(double now);
    void judgeCheck(Target& target, bool answered);
    bool awaitingVerdict() const;
    int emptyRoundsToStop() const;
    double lateWait() const;
    double deadline() const { return start_ + settings_.budget; }

    Settings settings_;
    double start_;
    std::vector<Target> targets_;
    std::unordered_map<std::uint32_t, std::size_t> index_;
    std::vector<std::size_t> heardOrder_; // found targets, in the order they were found

    int round_ = 1;
    struct Request {
        std::size_t target;
        bool check = false; // a found host asked again
    };
    std::vector<Request> queue_; // this round's requests: its silent targets, its checks spread among them
    std::size_t position_ = 0;   // next in queue_
    std::size_t askedInRound_ = 0;
    double roundStart_;
    double interval_;
    bool waiting_ = false; // between rounds, until resumeAt_
    double resumeAt_ = 0;
    bool stopped_ = false; // nothing more will be asked
    double lastSend_ = -1;
    std::size_t requests_ = 0;

    int foundInRound_ = 0; // since the current (or last sent) round began
    int foundByLastRound_ = 0;
    bool retriesFound_ = false;
    int emptyRounds_ = 0;
    bool checkNext_ = false;    // the next round asks found hosts again
    std::size_t nextCheck_ = 0; // in heardOrder_
    std::deque<Check> checks_;  // pending, oldest first
    std::deque<bool> judged_;   // the latest checks: answered or not
    double slowestAnswer_ = 0;
    std::vector<double> recent_; // times hosts were first heard, for the answer rate
    std::size_t recentFrom_ = 0;
    double answerRate_ = 0; // the most first answers a second seen over a short window
};

} // namespace lumivex
