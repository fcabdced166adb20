#pragma once

#include "MapAnnotation.h"

#include "Platform/Core/Result.h"

#include <memory>

namespace lumivex {

class MapView;
class MapAnnotationView;

// What a map view tells its owner, on the main thread.
class MapViewDelegate {
  public:
    virtual ~MapViewDelegate() = default;
    // The view for an annotation coming into sight: a dequeued one or a new one. None: the
    // map draws its own plain marker.
    virtual std::unique_ptr<MapAnnotationView> viewForAnnotation(MapView& mapView, const MapAnnotationPtr& annotation) {
        return nullptr;
    }
    virtual void didSelectAnnotationView(MapView& mapView, MapAnnotationView& view) {}
    virtual void didDeselectAnnotationView(MapView& mapView, MapAnnotationView& view) {}
    // The shown region changed and settled: after an animation, a drag (and its glide), a
    // zoom step, a resize or a region set from code.
    virtual void regionDidChangeAnimated(MapView& mapView, bool animated) {}
    // Tiles stopped coming for a reason the user should know: the offline map was refused
    // (the map then shows the tile server's tiles when one is set up to stand in), or every
    // tile fails (the server cannot be reached, refuses, is too slow or sends no pictures).
    virtual void didFailLoadingMap(MapView& mapView, const Error& error) {}
    // Tiles come again after a failure.
    virtual void didResumeLoadingMap(MapView& mapView) {}
};

} // namespace lumivex
