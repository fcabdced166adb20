#include "MapCamera.h"

#include "TileMath.h"

#include "Platform/Core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumivex {

namespace {
constexpr double frameSeconds = 1.0 / 60;
constexpr double glideDecayPerSecond = 5;
constexpr double glideMinimumSpeed = 30; // pixels per second

double wrapUnit(double x) {
    x -= std::floor(x);
    return x >= 1.0 ? 0.0 : x;
}

QPointF normalized(const MapCoordinate& c) {
    return TileMath::normalizedFromCoordinate({c.latitude, TileMath::wrapLongitude(c.longitude)});
}
} // namespace

MapCamera::MapCamera(Scheduler& scheduler, std::function<void()> changed, std::function<void(bool)> settled)
    : scheduler_(scheduler), changed_(std::move(changed)), settled_(std::move(settled)) {}

MapCamera::~MapCamera() {
    stopMoving();
}

void MapCamera::resize(QSize size) {
    size_ = size;
    if (size.width() <= 1 || size.height() <= 1) return;
    laidOut_ = true;
    if (pendingRegion_) {
        const CoordinateRegion wish = *pendingRegion_;
        pendingRegion_.reset();
        setCenterAndZoomNow(normalized(wish.center), zoomToFit(wish));
    } else {
        setCenterAndZoomNow(center_, zoom_);
    }
    settled_(false);
}

// --- Where it looks ----------------------------------------------------------------------

double MapCamera::worldSize() const {
    return TileMath::worldSize(zoom_);
}

QPointF MapCamera::topLeftPixel() const {
    return center_ * worldSize() - halfSize();
}

double MapCamera::minimumZoom() const {
    if (!hasSize()) return 0;
    return std::max(0.0, std::log2(size_.height() / double(TileMath::tileSize)));
}

QPointF MapCamera::clampedCenter(QPointF c, double zoom) const {
    c.setX(wrapUnit(c.x()));
    const double half = size_.height() / 2.0 / TileMath::worldSize(zoom);
    c.setY(half >= 0.5 ? 0.5 : std::clamp(c.y(), half, 1.0 - half));
    return c;
}

void MapCamera::setCenterAndZoomNow(QPointF normalizedCenter, double zoom) {
    if (!std::isfinite(zoom) || !std::isfinite(normalizedCenter.x()) || !std::isfinite(normalizedCenter.y())) return;
    zoom_ = std::clamp(zoom, minimumZoom(), maxZoomLevel);
    center_ = clampedCenter(normalizedCenter, zoom_);
    changed_();
}

std::pair<double, QRectF> MapCamera::destination() const {
    if (!animation_) return {zoom_, QRectF(topLeftPixel(), QSizeF(size_))};
    const double zoom = std::clamp(animation_->toZoom, minimumZoom(), maxZoomLevel);
    const QPointF centre = clampedCenter(animation_->toCenter, zoom) * TileMath::worldSize(zoom);
    return {zoom, QRectF(centre - halfSize(), QSizeF(size_))};
}

CoordinateRegion MapCamera::region() const {
    if (pendingRegion_) return *pendingRegion_;
    const double w = worldSize();
    const double halfHeight = size_.height() / 2.0 / w;
    const double top = TileMath::coordinateFromNormalized({center_.x(), center_.y() - halfHeight}).latitude;
    const double bottom = TileMath::coordinateFromNormalized({center_.x(), center_.y() + halfHeight}).latitude;
    return {centerCoordinate(), top - bottom, std::min(360.0, size_.width() / w * 360.0)};
}

MapCoordinate MapCamera::centerCoordinate() const {
    if (pendingRegion_) return pendingRegion_->center;
    return TileMath::coordinateFromNormalized(center_);
}

double MapCamera::zoomToFit(const CoordinateRegion& region) const {
    double zoom = std::numeric_limits<double>::infinity();
    const double lonDelta = std::min(region.longitudeDelta, 360.0);
    if (lonDelta > 0) zoom = std::log2(size_.width() * 360.0 / (TileMath::tileSize * lonDelta));
    if (region.latitudeDelta > 0) {
        const double north =
            TileMath::normalizedFromCoordinate({region.center.latitude + region.latitudeDelta / 2, 0}).y();
        const double south =
            TileMath::normalizedFromCoordinate({region.center.latitude - region.latitudeDelta / 2, 0}).y();
        if (south > north) zoom = std::min(zoom, std::log2(size_.height() / (TileMath::tileSize * (south - north))));
    }
    return std::isfinite(zoom) ? zoom : zoom_;
}

void MapCamera::setRegion(const CoordinateRegion& region, bool animated) {
    if (!std::isfinite(region.center.latitude) || !std::isfinite(region.center.longitude) ||
        !std::isfinite(region.latitudeDelta) || !std::isfinite(region.longitudeDelta))
        return;
    if (!hasSize()) {
        // Until the view is laid out it cannot tell which zoom fits; it keeps the wish.
        pendingRegion_ = region;
        return;
    }
    setCenter(region.center, zoomToFit(region), animated);
}

void MapCamera::setCenterCoordinate(const MapCoordinate& center, bool animated) {
    if (pendingRegion_) {
        pendingRegion_->center = center;
        return;
    }
    setCenter(center, zoom_, animated);
}

void MapCamera::setCenter(const MapCoordinate& center, double zoomLevel, bool animated) {
    const QPointF target = normalized(center);
    if (animated && hasSize()) {
        animateTo(target, zoomLevel);
        return;
    }
    stopMoving();
    setCenterAndZoomNow(target, zoomLevel);
    settled_(false);
}

QPointF MapCamera::pointForCoordinate(const MapCoordinate& coordinate) const {
    const QPointF p = TileMath::normalizedFromCoordinate(coordinate);
    double dx = p.x() - center_.x();
    dx -= std::round(dx); // the nearest copy of the world
    const double w = worldSize();
    return QPointF(dx * w, (p.y() - center_.y()) * w) + halfSize();
}

MapCoordinate MapCamera::coordinateForPoint(const QPointF& point) const {
    return TileMath::coordinateFromNormalized(center_ + (point - halfSize()) / worldSize());
}

// --- Moves -------------------------------------------------------------------------------

void MapCamera::stopMoving() {
    if (animation_) {
        animation_->timer.cancel();
        animation_.reset();
    }
    glide_.cancel();
}

double MapCamera::zoomGoal() const {
    return animation_ && animation_->anchor ? animation_->toZoom : zoom_;
}

void MapCamera::animateTo(QPointF target, double zoom, std::optional<QPointF> anchorScreen) {
    stopMoving();
    Animation a;
    a.fromCenter = center_;
    a.fromZoom = zoom_;
    a.toZoom = std::clamp(zoom, minimumZoom(), maxZoomLevel);
    if (anchorScreen) {
        a.anchor = center_ + (*anchorScreen - halfSize()) / worldSize();
        a.anchorScreen = *anchorScreen;
        target = *a.anchor - (*anchorScreen - halfSize()) / TileMath::worldSize(a.toZoom);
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

void MapCamera::stepAnimation() {
    if (!animation_) return;
    const Animation& a = *animation_;
    const double t = std::clamp((scheduler_.now() - a.start) / a.duration, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - t, 3);
    const double zoom = a.fromZoom + (a.toZoom - a.fromZoom) * eased;
    const QPointF c = a.anchor ? *a.anchor - (a.anchorScreen - halfSize()) / TileMath::worldSize(zoom)
                               : a.fromCenter + (a.toCenter - a.fromCenter) * eased;
    setCenterAndZoomNow(t >= 1 ? a.toCenter : c, t >= 1 ? a.toZoom : zoom);
    if (t >= 1) {
        animation_->timer.cancel();
        animation_.reset();
        settled_(true);
    }
}

void MapCamera::zoomAround(const QPointF& screenPoint, double zoom, bool animated) {
    if (animated) {
        animateTo(center_, zoom, screenPoint);
        return;
    }
    const QPointF anchor = center_ + (screenPoint - halfSize()) / worldSize();
    const double z = std::clamp(zoom, minimumZoom(), maxZoomLevel);
    setCenterAndZoomNow(anchor - (screenPoint - halfSize()) / TileMath::worldSize(z), z);
}

void MapCamera::panBy(const QPointF& screenDelta) {
    setCenterAndZoomNow(center_ - screenDelta / worldSize(), zoom_);
}

void MapCamera::glide(QPointF velocity) {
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
            settled_(false);
        }
    });
}

} // namespace lumivex
