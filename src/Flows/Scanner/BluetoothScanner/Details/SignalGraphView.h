#pragma once

#include "Manager/Bluetooth/SignalFollower.h"

#include <QWidget>

#include <deque>

namespace lumivex {

// The followed device's smoothed signal over the last half minute, as a line: higher is
// stronger, the newest reading at the right edge. The scale runs from -100 dBm to -30 dBm
// (a device in the hand), so a step towards the device shows as a rise.
class SignalGraphView : public QWidget {
  public:
    static constexpr double weakest = -100;
    static constexpr double strongest = -30;

    explicit SignalGraphView(QWidget* parent = nullptr);

    // The points to draw and the moment at the right edge, seconds on the same clock.
    void setPoints(const std::deque<SignalFollower::Point>& points, double now);
    const std::deque<SignalFollower::Point>& points() const { return points_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::deque<SignalFollower::Point> points_;
    double now_ = 0;
};

} // namespace lumivex
