#pragma once

#include "CoordinateRegion.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"
#include "MapCamera.h"
#include "MapFrameStats.h"
#include "MapInput.h"
#include "MapPins.h"
#include "MapTileLayer.h"
#include "MapViewDelegate.h"
#include "PinLayer.h"
#include "TileImageCache.h"
#include "TileLoader.h"

#include "Platform/Core/Result.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

class Scheduler;

// A slippy map of raster tiles: the region it shows (a centre and a zoom level, read and
// set as a centre with spans), animated moves, annotations drawn through reusable views,
// selection, the user's position as a dot, and the usual ways to move it: drag (with a
// glide), wheel and pinch zoom around the pointer, double-click to zoom in, arrow keys and
// +/-. Every animation and glide runs on the scheduler's clock.
//
// The widget composes its parts, each of which can be read on its own: MapCamera (where the
// map looks and how it moves), MapTileLayer (tiles and what stands in for those on their
// way), MapPins and PinLayer (the annotations, their views, and the picture they are drawn
// into on a background worker) and MapInput (pointer, wheel, keys and gestures).
class MapView : public QWidget {
    Q_OBJECT
  public:
    MapView(Scheduler& scheduler, std::shared_ptr<TileLoader> tiles, QWidget* parent = nullptr);
    ~MapView() override;

    // Not owned; it must outlive the map or be reset first.
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

    // --- The shown region -------------------------------------------------------------
    CoordinateRegion region() const { return camera_.region(); }
    // Shows at least the given region (the map keeps its proportions, so one span may show
    // more than asked), centred on its centre.
    void setRegion(const CoordinateRegion& region, bool animated) { camera_.setRegion(region, animated); }
    MapCoordinate centerCoordinate() const { return camera_.centerCoordinate(); }
    void setCenterCoordinate(const MapCoordinate& center, bool animated) {
        camera_.setCenterCoordinate(center, animated);
    }
    double zoomLevel() const { return camera_.zoom(); }
    void setCenter(const MapCoordinate& center, double zoomLevel, bool animated) {
        camera_.setCenter(center, zoomLevel, animated);
    }
    double minimumZoomLevel() const { return camera_.minimumZoom(); }
    double maximumZoomLevel() const { return maxZoomLevel; }
    bool isAnimating() const { return camera_.isAnimating(); }

    // Widget position of a coordinate (the world copy nearest the centre), and back.
    QPointF pointForCoordinate(const MapCoordinate& coordinate) const { return camera_.pointForCoordinate(coordinate); }
    MapCoordinate coordinateForPoint(const QPointF& point) const { return camera_.coordinateForPoint(point); }

    // --- Annotations --------------------------------------------------------------------
    void addAnnotation(const MapAnnotationPtr& annotation) { pins_.add({annotation}); }
    void addAnnotations(const std::vector<MapAnnotationPtr>& annotations) { pins_.add(annotations); }
    void removeAnnotation(const MapAnnotationPtr& annotation) { pins_.remove({annotation}); }
    void removeAnnotations(const std::vector<MapAnnotationPtr>& annotations) { pins_.remove(annotations); }
    // In the order they were added.
    std::vector<MapAnnotationPtr> annotations() const { return pins_.annotations(); }
    std::size_t annotationCount() const { return pins_.count(); }
    bool containsAnnotation(const MapAnnotationPtr& annotation) const { return pins_.contains(annotation); }
    // The view of an annotation that has one (in sight or selected).
    MapAnnotationView* viewForAnnotation(const MapAnnotationPtr& annotation) const { return pins_.viewFor(annotation); }
    std::unique_ptr<MapAnnotationView> dequeueReusableAnnotationView(const QString& reuseIdentifier) {
        return pins_.dequeueReusableView(reuseIdentifier);
    }

    // Selecting tells the delegate (after deselecting the previous one); selecting the
    // selected annotation again does nothing. Removing a selected annotation deselects it.
    void selectAnnotation(const MapAnnotationPtr& annotation, bool /*animated*/) { pins_.select(annotation); }
    void deselectAnnotation(const MapAnnotationPtr& annotation, bool /*animated*/) { pins_.deselect(annotation); }
    MapAnnotationPtr selectedAnnotation() const { return pins_.selected(); }
    // The pin the keyboard is on: Tab, with the map focused, goes from pin to pin in sight
    // in reading order (after the last it leaves the map, Shift+Tab goes back the same way),
    // and Enter or Space selects it as a tap would. Null while the keyboard is on the map
    // itself (the arrow keys move it) or the map has no focus.
    MapAnnotationPtr focusedAnnotation() const;
    // The annotation whose picture is in front under a point, as last drawn.
    MapAnnotationPtr annotationAt(const QPointF& point) const { return pinLayer_.annotationAt(point, camera_); }
    // The annotations whose pictures are in sight, as last drawn, each once with where it is
    // (widget coordinates), top to bottom and left to right: what a screen reader reads out
    // and presses. When more are in sight than `limit`, those nearest the centre.
    using AnnotationInSight = lumivex::AnnotationInSight;
    std::vector<AnnotationInSight> annotationsInSight(std::size_t limit = maxAnnotationsInSight) const {
        return pinLayer_.inSight(camera_, limit);
    }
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

    // Why tiles do not come (the offline map was refused, every tile fails), while that
    // lasts; the delegate hears of it as it starts and ends.
    const std::optional<Error>& loadingProblem() const { return tiles_.problem(); }

    // --- What the last frame did (tests, benchmarks) --------------------------------------
    using FrameStats = MapFrameStats;
    const FrameStats& lastFrame() const { return frame_; }
    // Times a pin layer was asked for since the map was made.
    std::uint64_t pinLayerDraws() const { return pinLayer_.draws(); }
    // Pins (world copies counted) in the pin layer shown.
    int pinsInLayer() const { return pinLayer_.pinCount(); }
    // The pin layer shown is the one for the map as it is now (no newer one on its way).
    bool isPinLayerCurrent() const { return pinLayer_.isCurrent(camera_); }
    const TileImageCache& tileCache() const { return tiles_.cache(); }
    // Frees the decoded tiles of a map that is not shown; the next paint reads them again.
    void releaseTileMemory() { tiles_.releaseMemory(); }
    TileLoader& tileLoader() const { return tiles_.loader(); }
    std::size_t annotationViewCount() const { return pins_.viewCount(); }

    static constexpr double maxZoomLevel = MapCamera::maxZoomLevel;
    // How long a failed tile is left alone before it is asked for again.
    static constexpr double tileRetrySeconds = MapTileLayer::retrySeconds;
    static constexpr double animationSeconds = MapCamera::animationSeconds;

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
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void notifyRegionChange(bool animated);
    void notifyLoadingProblem(const std::optional<Error>& problem);
    void handleTap(const QPointF& point);
    bool isMoving() const { return input_.isPressed() || camera_.isAnimating() || camera_.isGliding(); }
    void drawUserLocation(QPainter& painter);
    void drawAttribution(QPainter& painter);
    void drawFocusedPin(QPainter& painter);
    // Moves the keyboard to the next (or previous) pin in sight; false when there is none
    // that way, so that the focus leaves the map.
    bool moveFocusedPin(bool next);
    void setFocusedPin(const MapAnnotationPtr& pin);

    Scheduler& scheduler_;
    MapViewDelegate* delegate_ = nullptr;
    MapCamera camera_;
    MapTileLayer tiles_;
    MapPins pins_;
    std::weak_ptr<MapAnnotation> focusedPin_;
    PinLayer pinLayer_;
    MapInput input_;

    bool showsUserLocation_ = true;
    std::optional<MapCoordinate> userLocation_;
    QString attribution_;
    FrameStats frame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
