#include "MapView.h"

#include "AccessibleMapView.h"
#include "TileMath.h"

#include "Platform/Core/Scheduler.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
// How far the pin layer reaches beyond each edge of the map.
constexpr int layerMargin = 256;
// How far a pin's picture may reach beyond its point; pins up to this far outside are drawn.
constexpr double pinReach = 64;
constexpr double frameSeconds = 1.0 / 60;
constexpr double glideDecayPerSecond = 5;
constexpr double glideMinimumSpeed = 30;   // pixels per second
constexpr double glideStartSpeed = 250;    // pixels per second
constexpr qint64 glideSampleWindowMs = 80; // movement considered for the release speed
constexpr int dragThreshold = 4;           // pixels a press may move and still be a tap
constexpr int ancestorLevels = 8;          // 256 >> 8 = one pixel of an ancestor
constexpr qint64 tileMemoryBytes = 48LL * 1024 * 1024;
const QColor outsideWorldColor(0xDA, 0xD6, 0xCF);

double wrapUnit(double x) {
    x -= std::floor(x);
    return x >= 1.0 ? 0.0 : x;
}

QImage makeGridTile() {
    QImage image(TileMath::tileSize, TileMath::tileSize, QImage::Format_RGB32);
    image.fill(QColor(0xEC, 0xE8, 0xE1));
    QPainter painter(&image);
    painter.setPen(QColor(0xDD, 0xD8, 0xCF));
    for (int i = 0; i < TileMath::tileSize; i += 32) {
        painter.drawLine(i, 0, i, TileMath::tileSize);
        painter.drawLine(0, i, TileMath::tileSize, i);
    }
    return image;
}

QImage makeDefaultMarker() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    return image;
}
} // namespace

MapView::MapView(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler), tiles_(std::move(tiles)), tileCache_(tileMemoryBytes),
      gridTile_(makeGridTile()), defaultMarker_(makeDefaultMarker()),
      attribution_(QStringLiteral("\u00A9 OpenStreetMap contributors")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleMapView::install();
    setMouseTracking(false);
    grabGesture(Qt::PinchGesture);
    std::weak_ptr<bool> alive = alive_;
    tiles_->setDelivery([this, alive](const TileId& tile, const QImage& image) {
        if (alive.lock()) tileArrived(tile, image);
    });
}

MapView::~MapView() {
    tiles_->setDelivery({});
    stopMoving();
}

// --- Geometry ----------------------------------------------------------------------------

double MapView::worldSize() const {
    return TileMath::worldSize(zoom_);
}

QPointF MapView::topLeftPixel() const {
    return center_ * worldSize() - QPointF(width() / 2.0, height() / 2.0);
}

double MapView::minimumZoomLevel() const {
    if (!hasSize()) return 0;
    return std::max(0.0, std::log2(height() / double(TileMath::tileSize)));
}

QPointF MapView::clampedCenter(QPointF c, double zoom) const {
    c.setX(wrapUnit(c.x()));
    const double half = height() / 2.0 / TileMath::worldSize(zoom);
    c.setY(half >= 0.5 ? 0.5 : std::clamp(c.y(), half, 1.0 - half));
    return c;
}

void MapView::setCenterAndZoomNow(QPointF normalizedCenter, double zoom) {
    if (!std::isfinite(zoom) || !std::isfinite(normalizedCenter.x()) || !std::isfinite(normalizedCenter.y())) return;
    zoom_ = std::clamp(zoom, minimumZoomLevel(), maxZoomLevel);
    center_ = clampedCenter(normalizedCenter, zoom_);
    update();
}

CoordinateRegion MapView::region() const {
    if (pendingRegion_) return *pendingRegion_;
    const double w = worldSize();
    const double halfHeight = height() / 2.0 / w;
    const double top = TileMath::coordinateFromNormalized({center_.x(), center_.y() - halfHeight}).latitude;
    const double bottom = TileMath::coordinateFromNormalized({center_.x(), center_.y() + halfHeight}).latitude;
    return {centerCoordinate(), top - bottom, std::min(360.0, width() / w * 360.0)};
}

MapCoordinate MapView::centerCoordinate() const {
    if (pendingRegion_) return pendingRegion_->center;
    return TileMath::coordinateFromNormalized(center_);
}

double MapView::zoomToFit(const CoordinateRegion& region) const {
    double zoom = std::numeric_limits<double>::infinity();
    const double lonDelta = std::min(region.longitudeDelta, 360.0);
    if (lonDelta > 0) zoom = std::log2(width() * 360.0 / (TileMath::tileSize * lonDelta));
    if (region.latitudeDelta > 0) {
        const double north =
            TileMath::normalizedFromCoordinate({region.center.latitude + region.latitudeDelta / 2, 0}).y();
        const double south =
            TileMath::normalizedFromCoordinate({region.center.latitude - region.latitudeDelta / 2, 0}).y();
        if (south > north) zoom = std::min(zoom, std::log2(height() / (TileMath::tileSize * (south - north))));
    }
    return std::isfinite(zoom) ? zoom : zoom_;
}

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
    if (!std::isfinite(region.center.latitude) || !std::isfinite(region.center.longitude) ||
        !std::isfinite(region.latitudeDelta) || !std::isfinite(region.longitudeDelta))
        return;
    if (!hasSize()) {
        // Until the map is laid out it cannot tell which zoom fits; it keeps the wish.
        pendingRegion_ = region;
        return;
    }
    setCenter(region.center, zoomToFit(region), animated);
}

void MapView::setCenterCoordinate(const MapCoordinate& center, bool animated) {
    if (pendingRegion_) {
        pendingRegion_->center = center;
        return;
    }
    setCenter(center, zoom_, animated);
}

void MapView::setCenter(const MapCoordinate& center, double zoomLevel, bool animated) {
    const QPointF target =
        TileMath::normalizedFromCoordinate({center.latitude, TileMath::wrapLongitude(center.longitude)});
    if (animated && hasSize()) {
        animateTo(target, zoomLevel);
        return;
    }
    stopMoving();
    setCenterAndZoomNow(target, zoomLevel);
    notifyRegionChange(false);
}

QPointF MapView::pointForCoordinate(const MapCoordinate& coordinate) const {
    const QPointF p = TileMath::normalizedFromCoordinate(coordinate);
    double dx = p.x() - center_.x();
    dx -= std::round(dx); // the nearest copy of the world
    const double w = worldSize();
    return {dx * w + width() / 2.0, (p.y() - center_.y()) * w + height() / 2.0};
}

MapCoordinate MapView::coordinateForPoint(const QPointF& point) const {
    const QPointF offset = point - QPointF(width() / 2.0, height() / 2.0);
    return TileMath::coordinateFromNormalized(center_ + offset / worldSize());
}

// --- Moves -------------------------------------------------------------------------------

void MapView::stopMoving() {
    if (animation_) {
        animation_->timer.cancel();
        animation_.reset();
    }
    glide_.cancel();
}

void MapView::animateTo(QPointF target, double zoom, std::optional<QPointF> anchorScreen) {
    stopMoving();
    Animation a;
    a.fromCenter = center_;
    a.fromZoom = zoom_;
    a.toZoom = std::clamp(zoom, minimumZoomLevel(), maxZoomLevel);
    if (anchorScreen) {
        const QPointF widgetCenter(width() / 2.0, height() / 2.0);
        a.anchor = center_ + (*anchorScreen - widgetCenter) / worldSize();
        a.anchorScreen = *anchorScreen;
        target = *a.anchor - (*anchorScreen - widgetCenter) / TileMath::worldSize(a.toZoom);
    }
    // The short way round the world.
    target.setX(target.x() - std::round(target.x() - center_.x()));
    a.toCenter = target;
    a.start = scheduler_.now();
    a.duration = animationSeconds;
    std::weak_ptr<bool> alive = alive_;
    a.timer = scheduler_.every(frameSeconds, [this, alive] {
        if (alive.lock()) stepAnimation();
    });
    animation_ = std::move(a);
}

void MapView::stepAnimation() {
    if (!animation_) return;
    const Animation& a = *animation_;
    const double t = std::clamp((scheduler_.now() - a.start) / a.duration, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - t, 3);
    const double zoom = a.fromZoom + (a.toZoom - a.fromZoom) * eased;
    QPointF c;
    if (a.anchor) {
        c = *a.anchor - (a.anchorScreen - QPointF(width() / 2.0, height() / 2.0)) / TileMath::worldSize(zoom);
    } else {
        c = a.fromCenter + (a.toCenter - a.fromCenter) * eased;
    }
    setCenterAndZoomNow(t >= 1 ? a.toCenter : c, t >= 1 ? a.toZoom : zoom);
    if (t >= 1) {
        animation_->timer.cancel();
        animation_.reset();
        notifyRegionChange(true);
    }
}

void MapView::zoomAround(const QPointF& screenPoint, double zoom, bool animated) {
    if (animated) {
        animateTo(center_, zoom, screenPoint);
        return;
    }
    const QPointF widgetCenter(width() / 2.0, height() / 2.0);
    const QPointF anchor = center_ + (screenPoint - widgetCenter) / worldSize();
    const double z = std::clamp(zoom, minimumZoomLevel(), maxZoomLevel);
    setCenterAndZoomNow(anchor - (screenPoint - widgetCenter) / TileMath::worldSize(z), z);
}

void MapView::panBy(const QPointF& screenDelta) {
    setCenterAndZoomNow(center_ - screenDelta / worldSize(), zoom_);
}

void MapView::startGlide(QPointF velocity) {
    stopMoving();
    glideVelocity_ = velocity;
    glideLast_ = scheduler_.now();
    std::weak_ptr<bool> alive = alive_;
    glide_ = scheduler_.every(frameSeconds, [this, alive](const TimerHandle& self) {
        if (!alive.lock()) return;
        const double now = scheduler_.now();
        const double dt = std::max(0.0, now - glideLast_);
        glideLast_ = now;
        panBy(glideVelocity_ * dt);
        glideVelocity_ *= std::exp(-glideDecayPerSecond * dt);
        if (std::hypot(glideVelocity_.x(), glideVelocity_.y()) < glideMinimumSpeed) {
            self.cancel();
            notifyRegionChange(false);
        }
    });
}

void MapView::notifyRegionChange(bool animated) {
    std::weak_ptr<bool> alive = alive_;
    scheduler_.post([this, alive, animated] {
        if (alive.lock() && delegate_) delegate_->regionDidChangeAnimated(*this, animated);
    });
}

// --- Annotations -------------------------------------------------------------------------

void MapView::addAnnotation(const MapAnnotationPtr& annotation) {
    addAnnotations({annotation});
}

void MapView::addAnnotations(const std::vector<MapAnnotationPtr>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation || ids_.count(annotation.get())) continue;
        const MapCoordinate c = annotation->coordinate();
        QPointF p = TileMath::normalizedFromCoordinate({c.latitude, TileMath::wrapLongitude(c.longitude)});
        p.setX(wrapUnit(p.x()));
        const std::uint64_t id = nextOrder_++;
        Entry& entry = entries_[id];
        entry.annotation = annotation;
        entry.normalized = p;
        entry.order = id;
        ids_[annotation.get()] = id;
        // The index hands back the entry itself: no look-up per pin when a layer is laid out.
        index_.insert(reinterpret_cast<std::uintptr_t>(&entry), p);
        ++pinGeneration_;
    }
    update();
}

void MapView::removeAnnotation(const MapAnnotationPtr& annotation) {
    removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<MapAnnotationPtr>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation) continue;
        const auto it = ids_.find(annotation.get());
        if (it != ids_.end()) removeEntry(it->second, true);
    }
    update();
}

void MapView::removeEntry(std::uint64_t id, bool notifyDeselect) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) return;
    index_.remove(reinterpret_cast<std::uintptr_t>(&it->second), it->second.normalized);
    Entry entry = std::move(it->second);
    entries_.erase(it);
    ids_.erase(entry.annotation.get());
    withViews_.erase(id);
    std::erase_if(layer_.drawn, [id](const DrawnPin& pin) { return pin.id == id; });
    ++pinGeneration_;
    const bool wasSelected = selected_ == id;
    if (wasSelected) selected_ = 0;
    if (!entry.view) return;
    if (wasSelected) {
        entry.view->setSelected(false);
        if (notifyDeselect && delegate_) delegate_->didDeselectAnnotationView(*this, *entry.view);
    }
    entry.view->prepareForReuse();
    auto& queue = reuseQueue_[entry.view->reuseIdentifier()];
    queue.push_back(std::move(entry.view));
}

std::vector<MapAnnotationPtr> MapView::annotations() const {
    std::vector<const Entry*> ordered;
    ordered.reserve(entries_.size());
    for (const auto& [id, entry] : entries_)
        ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    std::vector<MapAnnotationPtr> result;
    result.reserve(ordered.size());
    for (const Entry* e : ordered)
        result.push_back(e->annotation);
    return result;
}

bool MapView::containsAnnotation(const MapAnnotationPtr& annotation) const {
    return annotation && ids_.count(annotation.get());
}

MapAnnotationView* MapView::viewForAnnotation(const MapAnnotationPtr& annotation) const {
    if (!annotation) return nullptr;
    const auto it = ids_.find(annotation.get());
    if (it == ids_.end()) return nullptr;
    return entries_.at(it->second).view.get();
}

std::size_t MapView::annotationViewCount() const {
    return withViews_.size();
}

std::unique_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationView(const QString& reuseIdentifier) {
    const auto it = reuseQueue_.find(reuseIdentifier);
    if (it == reuseQueue_.end() || it->second.empty()) return nullptr;
    auto view = std::move(it->second.back());
    it->second.pop_back();
    return view;
}

void MapView::ensureView(Entry& entry) {
    if (entry.view) return;
    std::unique_ptr<MapAnnotationView> view;
    if (delegate_) view = delegate_->viewForAnnotation(*this, entry.annotation);
    if (!view) {
        view = dequeueReusableAnnotationView(QString());
        if (!view) {
            view = std::make_unique<MapAnnotationView>(entry.annotation, QString());
            view->setImage(defaultMarker_);
        }
    }
    if (view->annotation() != entry.annotation) view->setAnnotation(entry.annotation);
    entry.view = std::move(view);
    withViews_.insert(entry.order);
}

void MapView::recycleViewsOutOfSight() {
    for (auto it = withViews_.begin(); it != withViews_.end();) {
        Entry& entry = entries_.at(*it);
        if (entry.seenInFrame == frameNumber_ || entry.order == selected_) {
            ++it;
            continue;
        }
        entry.view->prepareForReuse();
        reuseQueue_[entry.view->reuseIdentifier()].push_back(std::move(entry.view));
        it = withViews_.erase(it);
    }
}

void MapView::selectAnnotation(const MapAnnotationPtr& annotation, bool animated) {
    if (!annotation) return;
    const auto it = ids_.find(annotation.get());
    if (it == ids_.end()) return;
    setSelected(it->second);
}

void MapView::deselectAnnotation(const MapAnnotationPtr& annotation, bool animated) {
    if (!annotation || !selected_) return;
    const auto it = ids_.find(annotation.get());
    if (it != ids_.end() && it->second == selected_) setSelected(0);
}

void MapView::setSelected(std::uint64_t id) {
    if (id == selected_) return;
    if (selected_) {
        Entry& old = entries_.at(selected_);
        selected_ = 0;
        if (old.view) {
            old.view->setSelected(false);
            if (delegate_) delegate_->didDeselectAnnotationView(*this, *old.view);
        }
    }
    if (id && entries_.count(id)) {
        Entry& entry = entries_.at(id);
        ensureView(entry);
        selected_ = id;
        entry.view->setSelected(true);
        if (delegate_) delegate_->didSelectAnnotationView(*this, *entry.view);
    }
    ++pinGeneration_;
    update();
}

MapAnnotationPtr MapView::selectedAnnotation() const {
    return selected_ ? entries_.at(selected_).annotation : nullptr;
}

MapAnnotationPtr MapView::annotationAt(const QPointF& point) const {
    if (!layer_.valid) return nullptr;
    const QRectF area = layerAreaNow();
    const QPointF topLeft = QPointF(std::round(topLeftPixel().x()), std::round(topLeftPixel().y()));
    const QPointF inLayer = (point + topLeft - area.topLeft()) * (layer_.area.width() / area.width());
    const QPoint p(int(std::floor(inLayer.x())), int(std::floor(inLayer.y())));
    for (const DrawnPin& pin : layer_.drawn) {
        if (!pin.rect.contains(p)) continue;
        const QImage& image = layer_.pictures[std::size_t(pin.picture)];
        const qreal ratio = image.devicePixelRatio();
        const QPoint inImage(int((p.x() - pin.rect.x()) * ratio), int((p.y() - pin.rect.y()) * ratio));
        if (image.valid(inImage) && qAlpha(image.pixel(inImage)) == 0) continue;
        const auto it = entries_.find(pin.id);
        if (it != entries_.end()) return it->second.annotation;
    }
    return nullptr;
}

std::vector<MapView::AnnotationInSight> MapView::annotationsInSight(std::size_t limit) const {
    std::vector<AnnotationInSight> found;
    if (!layer_.valid) return found;
    const QRectF area = layerAreaNow();
    const QPointF topLeft = QPointF(std::round(topLeftPixel().x()), std::round(topLeftPixel().y()));
    const double scale = area.width() / layer_.area.width();
    const QRectF sight(QPointF(0, 0), QSizeF(size()));
    std::unordered_set<std::uint64_t> seen;
    for (const DrawnPin& pin : layer_.drawn) {
        const QRectF rect(QPointF(pin.rect.topLeft()) * scale + area.topLeft() - topLeft,
                          QSizeF(pin.rect.size()) * scale);
        if (!rect.intersects(sight) || !seen.insert(pin.id).second) continue;
        const auto it = entries_.find(pin.id);
        if (it != entries_.end()) found.push_back({it->second.annotation, rect});
    }
    if (found.size() > limit) {
        const QPointF middle = sight.center();
        const auto distance = [middle](const AnnotationInSight& a) {
            const QPointF d = a.rect.center() - middle;
            return QPointF::dotProduct(d, d);
        };
        std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(limit), found.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        found.resize(limit);
    }
    std::sort(found.begin(), found.end(), [](const AnnotationInSight& a, const AnnotationInSight& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    return found;
}

void MapView::handleTap(const QPointF& point) {
    const MapAnnotationPtr hit = annotationAt(point);
    if (hit) {
        selectAnnotation(hit, true);
    } else if (selected_) {
        setSelected(0);
    }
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
    if (width() <= 1 || height() <= 1) return;
    laidOut_ = true;
    if (pendingRegion_) {
        const CoordinateRegion wish = *pendingRegion_;
        pendingRegion_.reset();
        setCenterAndZoomNow(
            TileMath::normalizedFromCoordinate({wish.center.latitude, TileMath::wrapLongitude(wish.center.longitude)}),
            zoomToFit(wish));
    } else {
        setCenterAndZoomNow(center_, zoom_);
    }
    notifyRegionChange(false);
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    stopMoving();
    pressed_ = true;
    dragged_ = false;
    pressPosition_ = lastPosition_ = event->position();
    dragSamples_.clear();
    dragSamples_.emplace_back(event->timestamp(), event->position());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF position = event->position();
    if (!dragged_ && (position - pressPosition_).manhattanLength() > dragThreshold) dragged_ = true;
    if (dragged_) panBy(position - lastPosition_);
    lastPosition_ = position;
    dragSamples_.emplace_back(event->timestamp(), position);
    while (dragSamples_.size() > 2 && dragSamples_.back().first - dragSamples_.front().first > glideSampleWindowMs)
        dragSamples_.pop_front();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (!dragged_) {
        handleTap(event->position());
        return;
    }
    const auto& [firstTime, firstPosition] = dragSamples_.front();
    const qint64 span = qint64(event->timestamp()) - firstTime;
    const qint64 sinceLastMove = qint64(event->timestamp()) - dragSamples_.back().first;
    if (span > 0 && sinceLastMove < glideSampleWindowMs) {
        const QPointF velocity = (dragSamples_.back().second - firstPosition) / (span / 1000.0);
        if (std::hypot(velocity.x(), velocity.y()) > glideStartSpeed) {
            startGlide(velocity);
            return;
        }
    }
    notifyRegionChange(false);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton) zoomAround(event->position(), zoom_ + 1, true);
}

void MapView::wheelEvent(QWheelEvent* event) {
    double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 && !event->pixelDelta().isNull()) steps = event->pixelDelta().y() / 120.0;
    if (steps == 0) {
        event->ignore();
        return;
    }
    const double base = animation_ && animation_->anchor ? animation_->toZoom : zoom_;
    zoomAround(event->position(), base + steps, true);
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const double w = worldSize();
    const QPointF step(width() / 4.0 / w, height() / 4.0 / w);
    switch (event->key()) {
    case Qt::Key_Left:
        animateTo(center_ - QPointF(step.x(), 0), zoom_);
        break;
    case Qt::Key_Right:
        animateTo(center_ + QPointF(step.x(), 0), zoom_);
        break;
    case Qt::Key_Up:
        animateTo(center_ - QPointF(0, step.y()), zoom_);
        break;
    case Qt::Key_Down:
        animateTo(center_ + QPointF(0, step.y()), zoom_);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        animateTo(center_, std::round(zoom_) + 1);
        break;
    case Qt::Key_Minus:
        animateTo(center_, std::round(zoom_) - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            if (pinch->state() == Qt::GestureStarted) {
                stopMoving();
                pinchZoomStart_ = zoom_;
            }
            if (pinch->totalScaleFactor() > 0)
                zoomAround(mapFromGlobal(pinch->centerPoint()), pinchZoomStart_ + std::log2(pinch->totalScaleFactor()),
                           false);
            if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled)
                notifyRegionChange(false);
            gestures->accept(pinch);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            stopMoving();
            zoomAround(gesture->position(), zoom_ + std::log2(std::max(0.01, 1 + gesture->value())), false);
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            notifyRegionChange(false);
            return true;
        }
    }
    return QWidget::event(event);
}

// --- Drawing -----------------------------------------------------------------------------

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frame_ = FrameStats{};
    // Drawn on whole pixels, so that tiles and pins never blur between frames.
    const QPointF exact = topLeftPixel();
    const QPointF topLeft(std::round(exact.x()), std::round(exact.y()));
    drawTiles(painter, topLeft);
    drawAnnotations(painter, topLeft);
    drawUserLocation(painter, topLeft);
    drawAttribution(painter);
}

void MapView::drawTiles(QPainter& painter, const QPointF& topLeft) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !isMoving());
    const int tileZoom = std::clamp(int(std::lround(zoom_)), tiles_->minimumZoom(), tiles_->maximumZoom());
    const int n = 1 << tileZoom;
    const double size = TileMath::tileSize * std::exp2(zoom_ - tileZoom);
    const int x0 = int(std::floor(topLeft.x() / size)), x1 = int(std::floor((topLeft.x() + width() - 1) / size));
    const int y0 = int(std::floor(topLeft.y() / size)), y1 = int(std::floor((topLeft.y() + height() - 1) / size));
    const QPointF middle = topLeft + QPointF(width() / 2.0, height() / 2.0);
    std::vector<std::pair<double, TileId>> wanted;
    const double now = scheduler_.now();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Edges rounded the same way for neighbours, so no seam shows between tiles.
            const int left = int(std::lround(x * size - topLeft.x()));
            const int right = int(std::lround((x + 1) * size - topLeft.x()));
            const int top = int(std::lround(y * size - topLeft.y()));
            const int bottom = int(std::lround((y + 1) * size - topLeft.y()));
            const QRect target(left, top, right - left, bottom - top);
            if (y < 0 || y >= n) {
                painter.fillRect(target, outsideWorldColor);
                continue;
            }
            const TileId tile{tileZoom, TileMath::wrapTileX(x, tileZoom), y};
            if (const QImage* image = tileCache_.find(tile)) {
                painter.drawImage(target, *image);
                ++frame_.tilesDrawn;
                continue;
            }
            const auto failed = failedAt_.find(tile);
            if (failed == failedAt_.end() || now - failed->second >= tileRetrySeconds) {
                const QPointF tileMiddle((x + 0.5) * size, (y + 0.5) * size);
                const QPointF d = tileMiddle - middle;
                wanted.emplace_back(d.x() * d.x() + d.y() * d.y(), tile);
            }
            if (!drawFallback(painter, tile, target)) {
                painter.drawImage(target, gridTile_);
                ++frame_.gridTiles;
            }
        }
    }
    requestTiles(std::move(wanted));
}

bool MapView::drawFallback(QPainter& painter, const TileId& tile, const QRect& target) {
    for (int levels = 1; levels <= std::min(tile.z - tiles_->minimumZoom(), ancestorLevels); ++levels) {
        const QImage* ancestor = tileCache_.find(tile.ancestor(levels));
        if (!ancestor) continue;
        const double part = double(ancestor->width()) / (1 << levels);
        const int mask = (1 << levels) - 1;
        painter.drawImage(QRectF(target), *ancestor,
                          QRectF((tile.x & mask) * part, (tile.y & mask) * part, part, part));
        ++frame_.tilesFromAncestor;
        return true;
    }
    if (tile.z >= tiles_->maximumZoom()) return false;
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const TileId child{tile.z + 1, tile.x * 2 + (i & 1), tile.y * 2 + (i >> 1)};
        const QImage* image = tileCache_.find(child);
        const int halfWidth = target.width() / 2, halfHeight = target.height() / 2;
        const QRect quarter(target.x() + ((i & 1) ? halfWidth : 0), target.y() + ((i >> 1) ? halfHeight : 0),
                            (i & 1) ? target.width() - halfWidth : halfWidth,
                            (i >> 1) ? target.height() - halfHeight : halfHeight);
        if (image) {
            painter.drawImage(quarter, *image);
            any = true;
        } else {
            painter.drawImage(quarter, gridTile_, QRectF(0, 0, gridTile_.width() / 2.0, gridTile_.height() / 2.0));
        }
    }
    if (any) ++frame_.tilesFromChildren;
    return any;
}

void MapView::requestTiles(std::vector<std::pair<double, TileId>> wanted) {
    std::stable_sort(wanted.begin(), wanted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TileId> tiles;
    tiles.reserve(wanted.size());
    for (const auto& [distance, tile] : wanted)
        tiles.push_back(tile);
    if (tiles == lastRequest_) return;
    lastRequest_ = tiles;
    tiles_->request(tiles);
}

void MapView::tileArrived(const TileId& tile, const QImage& image) {
    if (image.isNull()) {
        failedAt_[tile] = scheduler_.now();
    } else {
        failedAt_.erase(tile);
        tileCache_.insert(tile, image);
    }
    std::erase(lastRequest_, tile);
    update();
}

bool MapView::PinLayer::serves(double z, std::uint64_t g, const QRectF& view) const {
    return valid && zoom == z && generation == g && QRectF(area).contains(view);
}

QRectF MapView::layerAreaNow() const {
    const double scale = std::exp2(zoom_ - layer_.zoom);
    return QRectF(QPointF(layer_.area.topLeft()) * scale, QSizeF(layer_.area.size()) * scale);
}

std::pair<double, QRectF> MapView::destination() const {
    if (!animation_) return {zoom_, QRectF(topLeftPixel(), QSizeF(size()))};
    const double zoom = std::clamp(animation_->toZoom, minimumZoomLevel(), maxZoomLevel);
    const QPointF centre = clampedCenter(animation_->toCenter, zoom) * TileMath::worldSize(zoom);
    return {zoom, QRectF(centre - QPointF(width() / 2.0, height() / 2.0), QSizeF(size()))};
}

bool MapView::isPinLayerCurrent() const {
    const auto [zoom, view] = destination();
    return !pending_ && layer_.serves(zoom, pinGeneration_, view);
}

void MapView::drawAnnotations(QPainter& painter, const QPointF& topLeft) {
    const auto [zoom, view] = destination();
    const bool served =
        layer_.serves(zoom, pinGeneration_, view) || (pending_ && pending_->serves(zoom, pinGeneration_, view));
    // A drag or a glide keeps moving the layer it has until it runs out of it; an animation
    // asks at once for the layer where it ends.
    const bool dragging = (pressed_ || glide_.isValid()) && !animation_;
    const bool fits = layer_.valid && layerAreaNow().contains(QRectF(topLeft, QSizeF(size())));
    if (!served && !(dragging && fits)) askForPinLayer(zoom, view);
    if (!layer_.valid || layer_.drawn.empty()) return;
    const QRectF area = layerAreaNow();
    const QRectF target(area.topLeft() - topLeft, area.size());
    const QRectF visible = target.intersected(QRectF(rect()));
    if (visible.isEmpty()) return;
    const double toLayer = double(layer_.image.width()) / target.width();
    painter.drawImage(visible, layer_.image,
                      QRectF((visible.topLeft() - target.topLeft()) * toLayer, visible.size() * toLayer));
}

void MapView::askForPinLayer(double zoom, const QRectF& view) {
    frame_.pinLayerAsked = true;
    if (pending_) {
        // One layer on its way at a time: this wish is met once it is back.
        return;
    }
    ++frameNumber_;
    ++pinLayerDraws_;
    auto layer = std::make_shared<PinLayer>();
    layer->valid = true;
    layer->zoom = zoom;
    layer->generation = pinGeneration_;
    layer->area = QRect(int(std::floor(view.left())) - layerMargin, int(std::floor(view.top())) - layerMargin,
                        width() + 2 * layerMargin, height() + 2 * layerMargin);
    const QRect& area = layer->area;

    struct Candidate {
        Entry* entry;
        QPointF world; // the annotation's point in world pixels (this copy of the world)
        bool selected;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(entries_.size());
    if (!entries_.empty()) {
        const double w = TileMath::worldSize(zoom);
        const QRectF reach = QRectF(area).adjusted(-pinReach, -pinReach, pinReach, pinReach);
        const int firstCopy = int(std::floor(reach.left() / w)), lastCopy = int(std::floor(reach.right() / w));
        for (int copy = firstCopy; copy <= lastCopy; ++copy) {
            const QRectF part = QRectF(reach.left() / w - copy, reach.top() / w, reach.width() / w, reach.height() / w)
                                    .intersected(QRectF(0, 0, 1, 1));
            if (part.isEmpty()) continue;
            index_.query(part, [&](std::uint64_t handle, const QPointF& p) {
                Entry* entry = reinterpret_cast<Entry*>(handle);
                candidates.push_back({entry, QPointF((p.x() + copy) * w, p.y() * w), entry->order == selected_});
            });
        }
    }
    // Views of pins that left the layer go back to the queue first, so that the pins coming
    // into it can take them.
    for (Candidate& c : candidates)
        c.entry->seenInFrame = frameNumber_;
    recycleViewsOutOfSight();
    for (Candidate& c : candidates)
        ensureView(*c.entry);

    // Front first: the selected pin, then from south to north (a pin lower on the screen
    // hides the top of the one above it), later ones in front of earlier ones.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.selected != b.selected) return a.selected;
        if (a.world.y() != b.world.y()) return a.world.y() > b.world.y();
        return a.entry->order > b.entry->order;
    });
    std::unordered_map<qint64, int> pictureIndex;
    const QRect bounds(QPoint(0, 0), area.size());
    layer->drawn.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        const MapAnnotationView& view = *c.entry->view;
        const QImage& image = view.image().isNull() ? defaultMarker_ : view.image();
        const QSize logical = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        // Placed on whole world pixels, so the same pin lands on the same pixel in any layer.
        const QPoint world(int(std::lround(c.world.x() + view.centerOffset.x() - logical.width() / 2.0)),
                           int(std::lround(c.world.y() + view.centerOffset.y() - logical.height() / 2.0)));
        const QRect target(world - area.topLeft(), logical);
        if (!target.intersects(bounds)) continue;
        auto [it, added] = pictureIndex.try_emplace(image.cacheKey(), int(layer->pictures.size()));
        if (added) layer->pictures.push_back(image);
        layer->drawn.push_back({c.entry->order, target, it->second});
    }
    pending_ = *layer;
    pending_->pictures.clear();

    const qreal ratio = devicePixelRatioF();
    std::weak_ptr<bool> alive = alive_;
    Scheduler& scheduler = scheduler_;
    scheduler_.background([this, &scheduler, alive, layer, ratio] {
        layer->image = QImage(layer->area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer->image.setDevicePixelRatio(ratio);
        layer->image.fill(Qt::transparent);
        QPainter painter(&layer->image);
        for (auto it = layer->drawn.rbegin(); it != layer->drawn.rend(); ++it)
            painter.drawImage(it->rect.topLeft(), layer->pictures[std::size_t(it->picture)]);
        painter.end();
        scheduler.post([this, alive, layer] {
            if (alive.lock()) pinLayerArrived(layer);
        });
    });
}

void MapView::pinLayerArrived(std::shared_ptr<PinLayer> layer) {
    pending_.reset();
    // Pins removed while it was drawn are left out of hit testing; the next frame asks for a
    // layer without them.
    std::erase_if(layer->drawn, [this](const DrawnPin& pin) { return !entries_.count(pin.id); });
    layer_ = std::move(*layer);
    update();
}

void MapView::drawUserLocation(QPainter& painter, const QPointF&) {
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
