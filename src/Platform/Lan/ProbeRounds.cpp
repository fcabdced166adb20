#include "ProbeRounds.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
// Answers are counted over this window to find the rate at which they can arrive.
constexpr double rateWindow = 0.05;
} // namespace

ProbeRounds::ProbeRounds(std::vector<std::uint32_t> targets, double start, Settings settings)
    : settings_(settings), start_(start), roundStart_(start), interval_(1.0 / settings.pace) {
    targets_.reserve(targets.size());
    queue_.reserve(targets.size());
    for (std::uint32_t address : targets) {
        if (!index_.emplace(address, targets_.size()).second) continue;
        queue_.push_back({targets_.size()});
        targets_.push_back({address});
    }
    stopped_ = targets_.empty();
}

double ProbeRounds::lateWait() const {
    return std::clamp(2 * slowestAnswer_, settings_.shortestLateWait, settings_.longestLateWait);
}

double ProbeRounds::answerRatio() const {
    if (judged_.empty()) return 1.0;
    return double(std::count(judged_.begin(), judged_.end(), true)) / double(judged_.size());
}

void ProbeRounds::judgeCheck(Target& target, bool answered) {
    target.checking = false;
    judged_.push_back(answered);
    while (int(judged_.size()) > std::max(1, settings_.checksWeighed))
        judged_.pop_front();
}

bool ProbeRounds::awaitingVerdict() const {
    // Whether an empty round is the end depends on the loss its checks tell.
    return round_ > 1 && foundInRound_ == 0 &&
           std::any_of(checks_.begin(), checks_.end(), [this](const Check& c) { return targets_[c.target].checking; });
}

int ProbeRounds::emptyRoundsToStop() const {
    // A host still missing stays silent through n rounds with the chance (1 - ratio)^n.
    const double ratio = answerRatio();
    int rounds = ratio >= 1 - settings_.doubt
                     ? 1
                     : int(std::ceil(std::log(settings_.doubt) / std::log1p(-std::max(ratio, 0.01))));
    // Hosts that turned up only on a retry lost answers, whatever the checks say; and a check
    // or two that came back prove little.
    if (retriesFound_ || (!heardOrder_.empty() && int(judged_.size()) < settings_.checksPerRound))
        rounds = std::max(rounds, 2);
    return std::clamp(rounds, 1, settings_.mostEmptyRounds);
}

std::optional<std::uint32_t> ProbeRounds::due(double now) {
    expireChecks(now);
    while (!stopped_) {
        if (waiting_) {
            if (now < resumeAt_ || awaitingVerdict()) return std::nullopt;
            endRound(now);
            continue;
        }
        while (position_ < queue_.size() && !queue_[position_].check && targets_[queue_[position_].target].heard)
            ++position_;
        if (position_ == queue_.size()) {
            // No pause while rounds find hosts; a round that found nobody doubles it.
            const double pause = round_ == 1 ? settings_.firstPause
                                 : emptyRounds_ == 0
                                     ? 0.0
                                     : settings_.pause * std::ldexp(1.0, std::min(emptyRounds_ - 1, 16));
            waiting_ = true;
            resumeAt_ = std::max(lastSend_, roundStart_) + pause;
            continue;
        }
        if (now >= deadline() - lateWait()) {
            stopped_ = true;
            break;
        }
        if (now < roundStart_ + double(askedInRound_) * interval_) return std::nullopt;
        return targets_[queue_[position_].target].address;
    }
    return std::nullopt;
}

void ProbeRounds::sent(double now) {
    if (position_ >= queue_.size()) return;
    const Request& request = queue_[position_];
    Target& target = targets_[request.target];
    if (request.check) {
        target.checking = true;
        checks_.push_back({request.target, now});
    }
    target.lastAsked = now;
    ++position_;
    ++askedInRound_;
    ++requests_;
    lastSend_ = now;
}

void ProbeRounds::expireChecks(double now) {
    // A check not answered within the time answers take is a lost answer.
    while (!checks_.empty() && now >= checks_.front().asked + lateWait()) {
        Target& target = targets_[checks_.front().target];
        if (target.checking) judgeCheck(target, false);
        checks_.pop_front();
    }
}

void ProbeRounds::endRound(double now) {
    // Answers that came in while the round was asked and in the pause after it count for it.
    if (round_ > 1) {
        if (foundInRound_ > 0) {
            retriesFound_ = true;
            emptyRounds_ = 0;
            judged_.clear(); // the loss that matters is the one once hosts stop turning up
        } else {
            ++emptyRounds_;
            // The loss is told by found hosts asked again since then; without any, ask again.
            const bool known = !judged_.empty() || heardOrder_.empty();
            if (known && emptyRounds_ >= emptyRoundsToStop()) {
                stopped_ = true;
                return;
            }
        }
    }
    checkNext_ = round_ == 1 || foundInRound_ == 0;
    foundByLastRound_ = foundInRound_;
    beginRound(now);
}

void ProbeRounds::beginRound(double now) {
    queue_.clear();
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (!targets_[i].heard) queue_.push_back({i});
    const std::size_t silent = queue_.size();
    if (silent == 0) {
        stopped_ = true;
        return;
    }
    // Among the silent targets, so that their answers meet what the round's answers meet.
    std::vector<std::size_t> checks;
    for (int i = 0; checkNext_ && i < settings_.checksPerRound && i < int(heardOrder_.size()); ++i) {
        const std::size_t target = heardOrder_[nextCheck_++ % heardOrder_.size()];
        if (!targets_[target].checking) checks.push_back(target);
    }
    for (std::size_t i = checks.size(); i-- > 0;)
        queue_.insert(queue_.begin() + std::ptrdiff_t((i + 1) * silent / (checks.size() + 1)), {checks[i], true});
    ++round_;
    position_ = 0;
    askedInRound_ = 0;
    roundStart_ = now;
    foundInRound_ = 0;
    waiting_ = false;
    // Expect as many answers as the last round brought, and ask no faster than they can come
    // back at the best rate seen.
    const double rate = std::max(answerRate_, settings_.slowestPace);
    const double pace = double(silent) * rate / double(std::max(1, foundByLastRound_));
    interval_ = 1.0 / std::clamp(pace, settings_.slowestPace, settings_.pace);
}

void ProbeRounds::heard(std::uint32_t address, double now, bool reply) {
    const auto it = index_.find(address);
    if (it == index_.end()) return;
    Target& target = targets_[it->second];
    if (target.heard) {
        if (reply && target.checking) judgeCheck(target, true);
        return;
    }
    target.heard = true;
    heardOrder_.push_back(it->second);
    if (reply && target.lastAsked >= 0) slowestAnswer_ = std::max(slowestAnswer_, now - target.lastAsked);
    ++foundInRound_;
    recent_.push_back(now);
    while (recent_[recentFrom_] < now - rateWindow)
        ++recentFrom_;
    answerRate_ = std::max(answerRate_, double(recent_.size() - recentFrom_) / rateWindow);
}

double ProbeRounds::nextDue() const {
    double next;
    if (stopped_)
        next = lastSend_ < 0 ? start_ : lastSend_ + lateWait();
    else if (waiting_)
        next = awaitingVerdict() ? std::max(resumeAt_, checks_.back().asked + lateWait()) : resumeAt_;
    else
        next = std::min(roundStart_ + double(askedInRound_) * interval_, deadline() - lateWait());
    return std::min(next, deadline());
}

bool ProbeRounds::finished(double now) const {
    if (now >= deadline()) return true;
    return stopped_ && now >= nextDue();
}

} // namespace lumivex
