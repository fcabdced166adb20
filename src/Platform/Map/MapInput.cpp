#include "MapInput.h"

#include "MapCamera.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
constexpr double glideStartSpeed = 250;    // pixels per second
constexpr qint64 glideSampleWindowMs = 80; // movement considered for the release speed
constexpr int dragThreshold = 4;           // pixels a press may move and still be a tap
} // namespace

MapInput::MapInput(QWidget& widget, MapCamera& camera, std::function<void(const QPointF&)> tap)
    : widget_(widget), camera_(camera), tap_(std::move(tap)) {}

bool MapInput::mousePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    widget_.setFocus(Qt::MouseFocusReason);
    camera_.stopMoving();
    pressed_ = true;
    dragged_ = false;
    pressPosition_ = lastPosition_ = event->position();
    dragSamples_.clear();
    dragSamples_.emplace_back(event->timestamp(), event->position());
    return true;
}

void MapInput::mouseMove(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF position = event->position();
    if (!dragged_ && (position - pressPosition_).manhattanLength() > dragThreshold) dragged_ = true;
    if (dragged_) camera_.panBy(position - lastPosition_);
    lastPosition_ = position;
    dragSamples_.emplace_back(event->timestamp(), position);
    while (dragSamples_.size() > 2 && dragSamples_.back().first - dragSamples_.front().first > glideSampleWindowMs)
        dragSamples_.pop_front();
}

void MapInput::mouseRelease(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (!dragged_) {
        tap_(event->position());
        return;
    }
    const auto& [firstTime, firstPosition] = dragSamples_.front();
    const qint64 span = qint64(event->timestamp()) - firstTime;
    const qint64 sinceLastMove = qint64(event->timestamp()) - dragSamples_.back().first;
    if (span > 0 && sinceLastMove < glideSampleWindowMs) {
        const QPointF velocity = (dragSamples_.back().second - firstPosition) / (span / 1000.0);
        if (std::hypot(velocity.x(), velocity.y()) > glideStartSpeed) {
            camera_.glide(velocity);
            return;
        }
    }
    camera_.reportSettled(false);
}

void MapInput::mouseDoubleClick(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton) camera_.zoomAround(event->position(), camera_.zoom() + 1, true);
}

void MapInput::wheel(QWheelEvent* event) {
    double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 && !event->pixelDelta().isNull()) steps = event->pixelDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    camera_.zoomAround(event->position(), camera_.zoomGoal() + steps, true);
    event->accept();
}

bool MapInput::keyPress(QKeyEvent* event) {
    const QPointF center = camera_.center();
    const double zoom = camera_.zoom();
    // A quarter of the view, in normalised units.
    const QPointF step = QPointF(camera_.size().width(), camera_.size().height()) / 4.0 / camera_.worldSize();
    switch (event->key()) {
    case Qt::Key_Left:
        camera_.animateTo(center - QPointF(step.x(), 0), zoom);
        break;
    case Qt::Key_Right:
        camera_.animateTo(center + QPointF(step.x(), 0), zoom);
        break;
    case Qt::Key_Up:
        camera_.animateTo(center - QPointF(0, step.y()), zoom);
        break;
    case Qt::Key_Down:
        camera_.animateTo(center + QPointF(0, step.y()), zoom);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        camera_.animateTo(center, std::round(zoom) + 1);
        break;
    case Qt::Key_Minus:
        camera_.animateTo(center, std::round(zoom) - 1);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

bool MapInput::gesture(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->state() == Qt::GestureStarted) {
                camera_.stopMoving();
                pinchZoomStart_ = camera_.zoom();
            }
            if (pinch->totalScaleFactor() > 0)
                camera_.zoomAround(widget_.mapFromGlobal(pinch->centerPoint()),
                                   pinchZoomStart_ + std::log2(pinch->totalScaleFactor()), false);
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                camera_.reportSettled(false);
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            camera_.stopMoving();
            camera_.zoomAround(gesture->position(), camera_.zoom() + std::log2(std::max(0.01, 1 + gesture->value())),
                               false);
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            camera_.reportSettled(false);
            return true;
        }
    }
    return false;
}

} // namespace lumivex
