#include "MapView.h"

#include "AccessibleMapPin.h"
#include "AccessibleMapView.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/UI/FocusRing.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lumivex {

MapView::MapView(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler),
      camera_(
          scheduler, [this] { update(); }, [this](bool animated) { notifyRegionChange(animated); }),
      tiles_(
          scheduler, std::move(tiles), [this] { update(); },
          [this](const std::optional<Error>& problem) { notifyLoadingProblem(problem); }),
      pins_(
          *this, delegate_, [this] { update(); }, [this](std::uint64_t id) { pinLayer_.forget(id); }),
      pinLayer_(scheduler, pins_, [this] { update(); }),
      input_(*this, camera_, [this](const QPointF& point) { handleTap(point); }),
      attribution_(QStringLiteral("\u00A9 OpenStreetMap contributors")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleMapView::install();
    setMouseTracking(false);
    grabGesture(Qt::PinchGesture);
}

MapView::~MapView() = default;

void MapView::notifyRegionChange(bool animated) {
    std::weak_ptr<bool> alive = alive_;
    scheduler_.post([this, alive, animated] {
        if (alive.lock() && delegate_) delegate_->regionDidChangeAnimated(*this, animated);
    });
}

void MapView::notifyLoadingProblem(const std::optional<Error>& problem) {
    if (!delegate_) return;
    if (problem)
        delegate_->didFailLoadingMap(*this, *problem);
    else
        delegate_->didResumeLoadingMap(*this);
}

void MapView::handleTap(const QPointF& point) {
    if (const MapAnnotationPtr hit = annotationAt(point))
        pins_.select(hit);
    else
        pins_.deselectAll();
}

// --- The user's position and the credit -------------------------------------------------

void MapView::setShowsUserLocation(bool shows) {
    showsUserLocation_ = shows;
    update();
}

void MapView::setUserLocation(const std::optional<MapCoordinate>& location) {
    userLocation_ = location;
    update();
}

void MapView::setAttributionText(const QString& text) {
    attribution_ = text;
    update();
}

// --- Input -------------------------------------------------------------------------------

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    camera_.resize(size());
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (!input_.mousePress(event)) QWidget::mousePressEvent(event);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    input_.mouseMove(event);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    input_.mouseRelease(event);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    input_.mouseDoubleClick(event);
}

void MapView::wheelEvent(QWheelEvent* event) {
    input_.wheel(event);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        if (const MapAnnotationPtr pin = focusedAnnotation()) {
            pins_.select(pin);
            event->accept();
            return;
        }
    }
    if (!input_.keyPress(event)) QWidget::keyPressEvent(event);
}

MapAnnotationPtr MapView::focusedAnnotation() const {
    MapAnnotationPtr pin = focusedPin_.lock();
    return pin && hasFocus() && pins_.contains(pin) ? pin : nullptr;
}

void MapView::setFocusedPin(const MapAnnotationPtr& pin) {
    focusedPin_ = pin;
    update();
    if (!pin || !QAccessible::isActive()) return;
    // Screen readers follow the keyboard onto the pin's button.
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(this);
    if (!map) return;
    for (int i = 0; i < map->childCount(); ++i) {
        auto* child = dynamic_cast<AccessibleMapPin*>(map->child(i));
        if (!child || child->annotation() != pin) continue;
        QAccessibleEvent focus(child, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        break;
    }
}

bool MapView::moveFocusedPin(bool next) {
    const auto inSight = annotationsInSight();
    const MapAnnotationPtr current = focusedAnnotation();
    qsizetype at = -1;
    for (qsizetype i = 0; i < qsizetype(inSight.size()); ++i)
        if (inSight[std::size_t(i)].annotation == current) at = i;
    qsizetype to = -1;
    if (next)
        to = current && at < 0 ? 0 : at + 1;
    else
        to = current ? (at < 0 ? qsizetype(inSight.size()) - 1 : at - 1) : -2;
    if (to == -1 && !next && current) {
        // Back from the first pin: the keyboard is on the map itself again.
        setFocusedPin(nullptr);
        return true;
    }
    if (to < 0 || to >= qsizetype(inSight.size())) return false;
    setFocusedPin(inSight[std::size_t(to)].annotation);
    return true;
}

bool MapView::focusNextPrevChild(bool next) {
    if (hasFocus() && moveFocusedPin(next)) return true;
    setFocusedPin(nullptr);
    return QWidget::focusNextPrevChild(next);
}

void MapView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Coming back with Shift+Tab lands on the last pin, as reading backwards would.
    if (event->reason() == Qt::BacktabFocusReason) {
        const auto inSight = annotationsInSight();
        setFocusedPin(inSight.empty() ? nullptr : inSight.back().annotation);
    } else {
        setFocusedPin(nullptr);
    }
}

void MapView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    setFocusedPin(nullptr);
}

bool MapView::event(QEvent* event) {
    return input_.gesture(event) || QWidget::event(event);
}

// --- Drawing -----------------------------------------------------------------------------

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frame_ = FrameStats{};
    // Drawn on whole pixels, so that tiles and pins never blur between frames.
    const QPointF exact = camera_.topLeftPixel();
    const QPointF topLeft(std::round(exact.x()), std::round(exact.y()));
    const bool moving = isMoving();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !moving);
    tiles_.draw(painter, topLeft, camera_.zoom(), size(), frame_);
    // A drag or a glide keeps moving the pin layer it has; an animation asks for a new one.
    const bool dragging = (input_.isPressed() || camera_.isGliding()) && !camera_.isAnimating();
    pinLayer_.draw(painter, topLeft, camera_, dragging, devicePixelRatioF(), frame_);
    drawUserLocation(painter);
    drawFocusedPin(painter);
    drawAttribution(painter);
}

void MapView::drawFocusedPin(QPainter& painter) {
    const MapAnnotationPtr pin = focusedAnnotation();
    if (!pin) return;
    for (const auto& inSight : annotationsInSight())
        if (inSight.annotation == pin) {
            ui::paintFocusRing(painter, inSight.rect.adjusted(-5, -5, 5, 5), 8);
            return;
        }
}

void MapView::drawUserLocation(QPainter& painter) {
    if (!showsUserLocation_ || !userLocation_) return;
    const QPointF p = pointForCoordinate(*userLocation_);
    if (!QRectF(rect()).adjusted(-20, -20, 20, 20).contains(p)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 122, 255, 40));
    painter.drawEllipse(p, 22, 22);
    painter.setBrush(Qt::white);
    painter.drawEllipse(p, 10, 10);
    painter.setBrush(QColor(0, 122, 255));
    painter.drawEllipse(p, 7, 7);
    painter.restore();
}

void MapView::drawAttribution(QPainter& painter) {
    if (attribution_.isEmpty()) return;
    painter.save();
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QSize text = metrics.size(Qt::TextSingleLine, attribution_);
    const QRect box(width() - text.width() - 10, height() - text.height() - 4, text.width() + 10, text.height() + 4);
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(box, Qt::AlignCenter, attribution_);
    painter.restore();
}

} // namespace lumivex
