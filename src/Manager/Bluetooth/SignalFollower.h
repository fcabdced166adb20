#pragma once

#include <deque>
#include <optional>
#include <vector>

namespace lumivex {

// Where the followed device's signal is heading, for a person walking about with the finder.
enum class SignalTrend { steady, closer, farther };

// Follows one device's signal strength through its advertisements, for the finder.
//
// The level shown is the median of the readings of the last `levelSeconds`: a single
// reflected or blocked advertisement (Bluetooth strengths jump by several dB from one packet
// to the next) cannot move it, and on a steady walk it trails the true strength by half that
// window. The trend is the least-squares slope of the raw readings of the last
// `trendSeconds`: "closer" from +`enterSlope` dB/s on, kept until the slope drops below
// +`leaveSlope` (and the same for "farther"), so that noise around a threshold does not
// make it flicker. With fewer than `trendReadings` readings, or less than `trendSpan`
// seconds between the oldest and the newest, it says "steady". Readings older than
// `historySeconds` are forgotten. Pure: the caller gives the time of each reading.
class SignalFollower {
  public:
    static constexpr double levelSeconds = 1.0;
    static constexpr double trendSeconds = 3.5;
    static constexpr double trendSpan = 2.0;
    static constexpr int trendReadings = 5;
    static constexpr double enterSlope = 0.6;
    static constexpr double leaveSlope = 0.3;
    static constexpr double historySeconds = 30;

    struct Point {
        double at = 0;
        double level = 0; // the smoothed strength at that moment, dBm
    };

    // A reading at `at` seconds (never earlier than the one before); an unknown strength
    // (127 "not available", 0 or more) is left out.
    void add(double at, int rssi);
    // Moves the clock on without a reading: a device that falls silent loses its trend.
    void advanceTo(double at);
    void reset();

    // The smoothed strength in dBm; none before the first known reading or once the last
    // `levelSeconds` had none.
    std::optional<double> level() const { return level_; }
    SignalTrend trend() const { return trend_; }
    // The slope the trend was read from, dB per second (0 while there is too little).
    double slope() const { return slope_; }
    // The smoothed strength at each reading of the last `historySeconds`, oldest first.
    const std::deque<Point>& history() const { return history_; }

  private:
    struct Reading {
        double at;
        int rssi;
    };
    void forgetBefore(double at);
    void update();

    std::deque<Reading> readings_; // the last trendSeconds (the level window is shorter)
    std::deque<Point> history_;
    std::optional<double> level_;
    SignalTrend trend_ = SignalTrend::steady;
    double slope_ = 0;
    double now_ = 0;
};

} // namespace lumivex
