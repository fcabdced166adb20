#pragma once

#include "AnnotationIndex.h"
#include "CoordinateRegion.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapViewDelegate.h"
#include "TileImageCache.h"
#include "TileLoader.h"

#include "Platform/Core/Cancellable.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lumivex {

class Scheduler;

// A slippy map of raster tiles: the region it shows (a centre and a zoom level, read and
// set as a centre with spans), animated moves, annotations drawn through reusable views,
// selection, the user's position as a dot, and the usual ways to move it: drag (with a
// glide), wheel and pinch zoom around the pointer, double-click to zoom in, arrow keys and
// +/-. Every animation and glide runs on the scheduler's clock.
//
// Thousands of annotations stay cheap: they sit in a spatial index, only those in and near
// sight get views, and they are drawn into a layer a margin larger than the map, on a
// background worker. A frame only places that layer: a pan within the margin moves it, a
// zoom animation scales it. A new layer is asked for when the pins change, when the map
// settles at another zoom, when a move outruns the margin, and at the start of a zoom
// animation (for where the animation ends); until it arrives the previous one is shown.
//
// While tiles are on their way the map shows the nearest loaded ancestor tile scaled up, or
// loaded child tiles, or a neutral grid; never an empty or black area.
class MapView : public QWidget {
    Q_OBJECT
  public:
    MapView(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, QWidget* parent = nullptr);
    ~MapView() override;

    // Not owned; it must outlive the map or be reset first.
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

    // --- The shown region -------------------------------------------------------------
    CoordinateRegion region() const;
    // Shows at least the given region (the map keeps its proportions, so one span may show
    // more than asked), centred on its centre.
    void setRegion(const CoordinateRegion& region, bool animated);
    MapCoordinate centerCoordinate() const;
    void setCenterCoordinate(const MapCoordinate& center, bool animated);
    double zoomLevel() const { return zoom_; }
    void setCenter(const MapCoordinate& center, double zoomLevel, bool animated);
    double minimumZoomLevel() const;
    double maximumZoomLevel() const { return maxZoomLevel; }
    bool isAnimating() const { return animation_.has_value(); }

    // Widget position of a coordinate (the world copy nearest the centre), and back.
    QPointF pointForCoordinate(const MapCoordinate& coordinate) const;
    MapCoordinate coordinateForPoint(const QPointF& point) const;

    // --- Annotations --------------------------------------------------------------------
    void addAnnotation(const MapAnnotationPtr& annotation);
    void addAnnotations(const std::vector<MapAnnotationPtr>& annotations);
    void removeAnnotation(const MapAnnotationPtr& annotation);
    void removeAnnotations(const std::vector<MapAnnotationPtr>& annotations);
    // In the order they were added.
    std::vector<MapAnnotationPtr> annotations() const;
    std::size_t annotationCount() const { return entries_.size(); }
    bool containsAnnotation(const MapAnnotationPtr& annotation) const;
    // The view of an annotation that has one (in sight or selected).
    MapAnnotationView* viewForAnnotation(const MapAnnotationPtr& annotation) const;
    std::unique_ptr<MapAnnotationView> dequeueReusableAnnotationView(const QString& reuseIdentifier);

    // Selecting tells the delegate (after deselecting the previous one); selecting the
    // selected annotation again does nothing. Removing a selected annotation deselects it.
    void selectAnnotation(const MapAnnotationPtr& annotation, bool animated);
    void deselectAnnotation(const MapAnnotationPtr& annotation, bool animated);
    MapAnnotationPtr selectedAnnotation() const;
    // The annotation whose picture is in front under a point, as last drawn.
    MapAnnotationPtr annotationAt(const QPointF& point) const;
    // The annotations whose pictures are in sight, as last drawn, each once with where it is
    // (widget coordinates), top to bottom and left to right: what a screen reader reads out
    // and presses. When more are in sight than `limit`, those nearest the centre.
    struct AnnotationInSight {
        MapAnnotationPtr annotation;
        QRectF rect;
    };
    std::vector<AnnotationInSight> annotationsInSight(std::size_t limit = maxAnnotationsInSight) const;
    static constexpr std::size_t maxAnnotationsInSight = 100;

    // --- The user's position ------------------------------------------------------------
    void setShowsUserLocation(bool shows);
    bool showsUserLocation() const { return showsUserLocation_; }
    void setUserLocation(const std::optional<MapCoordinate>& location);
    const std::optional<MapCoordinate>& userLocation() const { return userLocation_; }

    // The tile data's credit, drawn in the bottom right corner. A screen that shows the
    // credit itself may set an empty text.
    void setAttributionText(const QString& text);
    const QString& attributionText() const { return attribution_; }

    // --- What the last frame did (tests, benchmarks) --------------------------------------
    struct FrameStats {
        int tilesDrawn = 0;         // tiles of the current level that were loaded
        int tilesFromAncestor = 0;  // shown as part of a loaded ancestor, scaled up
        int tilesFromChildren = 0;  // shown from loaded tiles of the next level
        int gridTiles = 0;          // nothing loaded: the neutral grid
        bool pinLayerAsked = false; // a new pin layer was asked for in this frame
    };
    const FrameStats& lastFrame() const { return frame_; }
    // Times a pin layer was asked for since the map was made.
    std::uint64_t pinLayerDraws() const { return pinLayerDraws_; }
    // Pins (world copies counted) in the pin layer shown.
    int pinsInLayer() const { return int(layer_.drawn.size()); }
    // The pin layer shown is the one for the map as it is now (no newer one on its way).
    bool isPinLayerCurrent() const;
    const TileImageCache& tileCache() const { return tileCache_; }
    TileLoader& tileLoader() const { return *tiles_; }
    std::size_t annotationViewCount() const;

    static constexpr double maxZoomLevel = 19;
    // How long a failed tile is left alone before it is asked for again.
    static constexpr double tileRetrySeconds = 30;
    static constexpr double animationSeconds = 0.35;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Entry {
        MapAnnotationPtr annotation;
        QPointF normalized;
        std::uint64_t order = 0;
        std::unique_ptr<MapAnnotationView> view;
        bool hasView = false; // the delegate was asked (it may have given none)
        std::uint64_t seenInFrame = 0;
    };
    struct Animation {
        QPointF fromCenter, toCenter;
        double fromZoom = 0, toZoom = 0;
        double start = 0, duration = 0;
        // Zooming around a point: the normalised point that stays under `anchorScreen`.
        std::optional<QPointF> anchor;
        QPointF anchorScreen;
        TimerHandle timer;
    };
    struct DrawnPin {
        std::uint64_t id;
        QRect rect;  // in the layer
        int picture; // index into the layer's pictures
    };
    // The pins drawn for an area a margin larger than the map, at one zoom level.
    struct PinLayer {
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

    // Geometry.
    double worldSize() const;
    QPointF topLeftPixel() const; // world pixel at the widget's (0, 0)
    void setCenterAndZoomNow(QPointF normalizedCenter, double zoom);
    QPointF clampedCenter(QPointF normalizedCenter, double zoom) const;
    double zoomToFit(const CoordinateRegion& region) const;
    // The map has had its size from its layout (a first resize while shown).
    bool hasSize() const { return laidOut_ && width() > 1 && height() > 1; }

    // Moves.
    void animateTo(QPointF normalizedCenter, double zoom, std::optional<QPointF> anchorScreen = std::nullopt);
    void stepAnimation();
    void stopMoving();
    void zoomAround(const QPointF& screenPoint, double zoom, bool animated);
    void panBy(const QPointF& screenDelta);
    void startGlide(QPointF velocity);
    void notifyRegionChange(bool animated);

    // Drawing.
    void drawTiles(QPainter& painter, const QPointF& topLeft);
    bool drawFallback(QPainter& painter, const TileId& tile, const QRect& target);
    void requestTiles(std::vector<std::pair<double, TileId>> wanted);
    void tileArrived(const TileId& tile, const QImage& image);
    void drawAnnotations(QPainter& painter, const QPointF& topLeft);
    // Lays out the pins for a view (world pixels at `zoom`) and has them drawn on a worker.
    void askForPinLayer(double zoom, const QRectF& view);
    void pinLayerArrived(std::shared_ptr<PinLayer> layer);
    // The shown layer's area in world pixels at the current zoom.
    QRectF layerAreaNow() const;
    // The view (world pixels at its zoom) the map is at, or is animating to.
    std::pair<double, QRectF> destination() const;
    bool isMoving() const { return pressed_ || animation_.has_value() || glide_.isValid(); }
    void ensureView(Entry& entry);
    void recycleViewsOutOfSight();
    void drawUserLocation(QPainter& painter, const QPointF& topLeft);
    void drawAttribution(QPainter& painter);

    void removeEntry(std::uint64_t id, bool notifyDeselect);
    void setSelected(std::uint64_t id);
    void handleTap(const QPointF& point);

    Scheduler& scheduler_;
    std::shared_ptr<TileLoader> tiles_;
    MapViewDelegate* delegate_ = nullptr;

    QPointF center_{0.5, 0.5}; // normalised; x wrapped into [0, 1)
    double zoom_ = 2;
    std::optional<CoordinateRegion> pendingRegion_; // set before the map had a size
    bool laidOut_ = false;
    std::optional<Animation> animation_;
    TimerHandle glide_;
    QPointF glideVelocity_;
    double glideLast_ = 0;

    // Pointer.
    bool pressed_ = false;
    bool dragged_ = false;
    QPointF pressPosition_;
    QPointF lastPosition_;
    std::deque<std::pair<qint64, QPointF>> dragSamples_; // event time (ms), position
    double pinchZoomStart_ = 0;

    // Annotations.
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<const MapAnnotation*, std::uint64_t> ids_;
    std::uint64_t nextOrder_ = 1;
    AnnotationIndex index_;
    std::unordered_set<std::uint64_t> withViews_;
    std::unordered_map<QString, std::vector<std::unique_ptr<MapAnnotationView>>> reuseQueue_;
    std::uint64_t selected_ = 0;
    std::uint64_t frameNumber_ = 0;
    // Bumped by every change of what the pins look like: added, removed, selected.
    std::uint64_t pinGeneration_ = 1;
    PinLayer layer_;
    // The layer being drawn on a worker (its pictures empty until it arrives), and whether
    // another is wanted once it is back.
    std::optional<PinLayer> pending_;
    std::uint64_t pinLayerDraws_ = 0;

    // Tiles.
    TileImageCache tileCache_;
    std::unordered_map<TileId, double> failedAt_;
    std::vector<TileId> lastRequest_;
    QImage gridTile_;
    QImage defaultMarker_;

    bool showsUserLocation_ = true;
    std::optional<MapCoordinate> userLocation_;
    QString attribution_;
    FrameStats frame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
