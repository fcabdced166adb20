#pragma once

#include <QPointF>

#include <deque>
#include <functional>
#include <utility>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace lumivex {

class MapCamera;

// The usual ways to move a map, turned into camera moves: drag (with a glide when the
// finger leaves it moving), wheel and pinch zoom around the pointer, double-click to zoom
// in, arrow keys to pan a quarter of the view, +/- to zoom a level. A press that does not
// move is a tap, handed to `tap`. Each handler says whether it used the event; the widget
// passes on what was not used. Main thread only.
class MapInput {
  public:
    MapInput(QWidget& widget, MapCamera& camera, std::function<void(const QPointF&)> tap);

    // A finger or button is down on the map.
    bool isPressed() const { return pressed_; }

    bool mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseDoubleClick(QMouseEvent* event);
    void wheel(QWheelEvent* event);
    bool keyPress(QKeyEvent* event);
    // Pinch gestures and native zoom gestures.
    bool gesture(QEvent* event);

  private:
    QWidget& widget_;
    MapCamera& camera_;
    const std::function<void(const QPointF&)> tap_;

    bool pressed_ = false;
    bool dragged_ = false;
    QPointF pressPosition_;
    QPointF lastPosition_;
    std::deque<std::pair<qint64, QPointF>> dragSamples_; // event time (ms), position
    double pinchZoomStart_ = 0;
};

} // namespace lumivex
