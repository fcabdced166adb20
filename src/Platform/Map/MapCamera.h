#pragma once

#include "CoordinateRegion.h"
#include "MapCoordinate.h"

#include "Platform/Core/Cancellable.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lumivex {

class Scheduler;

// Where a map looks and how it gets somewhere else. The place is a centre in normalised Web
// Mercator coordinates (see TileMath) and a fractional zoom level, on a view of a given size
// in widget pixels; everything else (the region, points for coordinates and back, the world
// pixel at the view's corner) follows from those three. Moves change them over time on the
// scheduler's clock: an eased animation (optionally zooming around a point that stays under
// the same screen point) or a glide that slows down after a flick.
//
// `changed` is called at every change of the centre or the zoom (the map repaints);
// `settled` once a change has come to rest: after an animation (animated), a glide, a move
// without animation or a resize. Main thread only.
class MapCamera {
  public:
    static constexpr double maxZoomLevel = 19;
    static constexpr double animationSeconds = 0.35;

    MapCamera(Scheduler& scheduler, std::function<void()> changed, std::function<void(bool animated)> settled);
    ~MapCamera();
    MapCamera(const MapCamera&) = delete;
    MapCamera& operator=(const MapCamera&) = delete;

    // The view's new size. The first usable size shows the region asked for before it.
    void resize(QSize size);
    QSize size() const { return size_; }
    // The view has had a usable size from its layout.
    bool hasSize() const { return laidOut_ && size_.width() > 1 && size_.height() > 1; }

    // --- Where it looks ------------------------------------------------------------------
    QPointF center() const { return center_; } // normalised; x wrapped into [0, 1)
    double zoom() const { return zoom_; }
    // The world is never smaller than the view is high.
    double minimumZoom() const;
    double worldSize() const;
    // The world pixel at the view's (0, 0).
    QPointF topLeftPixel() const;
    // The view (world pixels at its zoom) the camera is at, or is animating to.
    std::pair<double, QRectF> destination() const;

    CoordinateRegion region() const;
    void setRegion(const CoordinateRegion& region, bool animated);
    MapCoordinate centerCoordinate() const;
    void setCenterCoordinate(const MapCoordinate& center, bool animated);
    void setCenter(const MapCoordinate& center, double zoomLevel, bool animated);

    // Widget position of a coordinate (the world copy nearest the centre), and back.
    QPointF pointForCoordinate(const MapCoordinate& coordinate) const;
    MapCoordinate coordinateForPoint(const QPointF& point) const;

    // --- Moves ---------------------------------------------------------------------------
    bool isAnimating() const { return animation_.has_value(); }
    bool isGliding() const { return glide_.isValid(); }
    // The zoom a zoom step builds on: where a running zoom around a point is heading, so
    // that quick wheel steps add up; else the zoom shown.
    double zoomGoal() const;
    void animateTo(QPointF normalizedCenter, double zoom, std::optional<QPointF> anchorScreen = std::nullopt);
    // Keeps the coordinate under `screenPoint` where it is while the zoom changes.
    void zoomAround(const QPointF& screenPoint, double zoom, bool animated);
    void panBy(const QPointF& screenDelta);
    // Glides on at `velocity` (pixels per second), slowing down, and settles when it stops.
    void glide(QPointF velocity);
    void stopMoving();
    // Tells that a move made step by step (a drag, a pinch) has come to rest.
    void reportSettled(bool animated) { settled_(animated); }

  private:
    struct Animation {
        QPointF fromCenter, toCenter;
        double fromZoom = 0, toZoom = 0;
        double start = 0, duration = 0;
        // Zooming around a point: the normalised point that stays under `anchorScreen`.
        std::optional<QPointF> anchor;
        QPointF anchorScreen;
        TimerHandle timer;
    };

    void setCenterAndZoomNow(QPointF normalizedCenter, double zoom);
    QPointF clampedCenter(QPointF normalizedCenter, double zoom) const;
    double zoomToFit(const CoordinateRegion& region) const;
    void stepAnimation();
    QPointF halfSize() const { return QPointF(size_.width() / 2.0, size_.height() / 2.0); }

    Scheduler& scheduler_;
    const std::function<void()> changed_;
    const std::function<void(bool)> settled_;

    QSize size_;
    bool laidOut_ = false;
    QPointF center_{0.5, 0.5};
    double zoom_ = 2;
    std::optional<CoordinateRegion> pendingRegion_; // set before the view had a size
    std::optional<Animation> animation_;
    TimerHandle glide_;
    QPointF glideVelocity_;
    double glideLast_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
