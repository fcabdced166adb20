#include "SignalFollower.h"

#include "DistanceEstimate.h"

#include <algorithm>

namespace lumivex {

void SignalFollower::add(double at, int rssi) {
    now_ = std::max(now_, at);
    forgetBefore(now_);
    if (isKnownSignalStrength(rssi)) readings_.push_back({now_, rssi});
    update();
    if (level_ && isKnownSignalStrength(rssi)) history_.push_back({now_, *level_});
}

void SignalFollower::advanceTo(double at) {
    now_ = std::max(now_, at);
    forgetBefore(now_);
    update();
}

void SignalFollower::reset() {
    *this = SignalFollower();
}

void SignalFollower::forgetBefore(double at) {
    while (!readings_.empty() && readings_.front().at <= at - trendSeconds)
        readings_.pop_front();
    while (!history_.empty() && history_.front().at <= at - historySeconds)
        history_.pop_front();
}

void SignalFollower::update() {
    std::vector<int> recent;
    for (const Reading& r : readings_)
        if (r.at > now_ - levelSeconds) recent.push_back(r.rssi);
    if (recent.empty()) {
        level_.reset();
    } else {
        std::sort(recent.begin(), recent.end());
        const size_t n = recent.size();
        level_ = n % 2 ? double(recent[n / 2]) : (recent[n / 2 - 1] + recent[n / 2]) / 2.0;
    }

    const bool enough =
        int(readings_.size()) >= trendReadings && readings_.back().at - readings_.front().at >= trendSpan;
    if (!enough) {
        slope_ = 0;
        trend_ = SignalTrend::steady;
        return;
    }
    double meanT = 0, meanR = 0;
    for (const Reading& r : readings_) {
        meanT += r.at;
        meanR += r.rssi;
    }
    meanT /= double(readings_.size());
    meanR /= double(readings_.size());
    double covariance = 0, variance = 0;
    for (const Reading& r : readings_) {
        covariance += (r.at - meanT) * (r.rssi - meanR);
        variance += (r.at - meanT) * (r.at - meanT);
    }
    slope_ = variance > 0 ? covariance / variance : 0;

    if (trend_ == SignalTrend::closer && slope_ < leaveSlope) trend_ = SignalTrend::steady;
    if (trend_ == SignalTrend::farther && slope_ > -leaveSlope) trend_ = SignalTrend::steady;
    if (trend_ == SignalTrend::steady) {
        if (slope_ >= enterSlope)
            trend_ = SignalTrend::closer;
        else if (slope_ <= -enterSlope)
            trend_ = SignalTrend::farther;
    }
}

} // namespace lumivex
