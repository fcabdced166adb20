#pragma once

#include "MapAnnotation.h"
#include "MapFrameStats.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace lumivex {

class MapCamera;
class MapPins;
class Scheduler;

// An annotation in sight and where its picture is (widget coordinates).
struct AnnotationInSight {
    MapAnnotationPtr annotation;
    QRectF rect;
};

// Thousands of pins stay cheap to show: they are drawn into one picture a margin larger
// than the map, on a background worker, and a frame only places that picture: a pan within
// the margin moves it, a zoom animation scales it. A new picture is asked for when the pins
// change, when the map settles at another zoom, when a move outruns the margin, and at the
// start of a zoom animation (for where the animation ends); until it arrives the previous one
// is shown. Taps and screen readers find pins in the picture shown, as it was drawn.
// Main thread only, but for the drawing itself.
class PinLayer {
  public:
    // `changed` is called when a new picture arrived.
    PinLayer(Scheduler& scheduler, MapPins& pins, std::function<void()> changed);
    ~PinLayer();
    PinLayer(const PinLayer&) = delete;
    PinLayer& operator=(const PinLayer&) = delete;

    // Draws the picture shown where it belongs, and asks for a new one when it does not serve
    // the camera's destination. `dragging`: a drag or glide, which keeps moving the picture it
    // has as long as it covers the view.
    void draw(QPainter& painter, const QPointF& topLeft, const MapCamera& camera, bool dragging, qreal pixelRatio,
              MapFrameStats& frame);
    // The picture shown is the one for the camera as it is now (no newer one on its way).
    bool isCurrent(const MapCamera& camera) const;
    // Pins (world copies counted) in the picture shown.
    int pinCount() const { return int(shown_.drawn.size()); }
    // Times a picture was asked for.
    std::uint64_t draws() const { return draws_; }
    // The entry left the map: it is no longer hit.
    void forget(std::uint64_t id);

    // The annotation whose picture is in front under a widget point.
    MapAnnotationPtr annotationAt(const QPointF& point, const MapCamera& camera) const;
    // The pins whose pictures are in sight, each once, top to bottom and left to right; when
    // more than `limit`, those nearest the centre.
    std::vector<AnnotationInSight> inSight(const MapCamera& camera, std::size_t limit) const;

  private:
    struct DrawnPin {
        std::uint64_t id;
        QRect rect;  // in the picture
        int picture; // index into the pictures
    };
    // The pins drawn for an area a margin larger than the map, at one zoom level.
    struct Picture {
        QImage image;
        double zoom = 0;
        QRect area; // in world pixels at `zoom`
        std::uint64_t generation = 0;
        std::vector<DrawnPin> drawn; // front first
        std::vector<QImage> pictures;
        bool valid = false;
        // Made for `zoom` and `generation`, and covers `view` (world pixels at `zoom`).
        bool serves(double zoom, std::uint64_t generation, const QRectF& view) const;
    };

    void ask(double zoom, const QRectF& view, QSize size, qreal pixelRatio, MapFrameStats& frame);
    void arrived(std::shared_ptr<Picture> picture);
    // The shown picture's area in world pixels at the camera's zoom.
    QRectF areaNow(const MapCamera& camera) const;
    QPointF roundedTopLeft(const MapCamera& camera) const;

    Scheduler& scheduler_;
    MapPins& pins_;
    const std::function<void()> changed_;
    Picture shown_;
    // The picture being drawn on a worker (its pictures empty until it arrives).
    std::optional<Picture> pending_;
    std::uint64_t draws_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
