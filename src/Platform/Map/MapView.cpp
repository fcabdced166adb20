#include "MapView.h"

#include "AccessibleMapView.h"

#include "Platform/Core/Scheduler.h"

#include <QFontMetrics>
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
    if (!input_.keyPress(event)) QWidget::keyPressEvent(event);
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
    drawAttribution(painter);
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
