#pragma once

#include "AnnotationFilter.h"
#include "Manager/Overpass/Camera.h"
#include "Platform/Core/Result.h"

namespace lumivex {

// What the camera loading needs of the map screen that holds it. Called on the main thread.
class CameraSourceScreen {
  public:
    virtual ~CameraSourceScreen() = default;

    // The filter the user has chosen.
    virtual AnnotationFilter annotationFilter() const = 0;
    // Removes every pin from the map and adds the pins of the current filter's list.
    virtual void reapplyAnnotationFilter() = 0;
    // Makes the pin of a camera not shown before, adds it to the map whatever the filter and
    // keeps it in the screen's lists.
    virtual void addCameraAnnotation(const Camera& camera) = 0;
    // A camera request ended: with the cameras (null) or with an error.
    virtual void didFinishLoadingCameras(const Error* error) = 0;
};

} // namespace lumivex
