#pragma once

#include "MapAnnotation.h"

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
};

} // namespace lumivex
