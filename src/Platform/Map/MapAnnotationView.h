#pragma once

#include "MapAnnotation.h"

#include <QImage>
#include <QPointF>
#include <QString>

namespace lumivex {

// How an annotation looks on the map: a picture placed at the annotation's point. The map
// makes views only for annotations in sight (asking its delegate) and keeps the views of
// annotations that went out of sight for reuse under their reuse identifier, the way a
// table reuses its cells; so a map with thousands of pins holds only as many views as it
// shows. Views are painted by the map, not widgets of their own. Main thread only.
class MapAnnotationView {
  public:
    MapAnnotationView(MapAnnotationPtr annotation, QString reuseIdentifier)
        : reuseIdentifier_(std::move(reuseIdentifier)), annotation_(std::move(annotation)) {}
    virtual ~MapAnnotationView() = default;
    MapAnnotationView(const MapAnnotationView&) = delete;
    MapAnnotationView& operator=(const MapAnnotationView&) = delete;

    const QString& reuseIdentifier() const { return reuseIdentifier_; }

    const MapAnnotationPtr& annotation() const { return annotation_; }
    // A reused view is given the annotation it shows next.
    virtual void setAnnotation(MapAnnotationPtr annotation) { annotation_ = std::move(annotation); }
    // The view goes back to the reuse queue.
    virtual void prepareForReuse() {}

    // The picture, premultiplied ARGB, with its device pixel ratio.
    const QImage& image() const { return image_; }
    void setImage(const QImage& image) {
        image_ = image.format() == QImage::Format_ARGB32_Premultiplied
                     ? image
                     : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Where the picture's centre lies relative to the annotation's point, in pixels: a
    // pin whose tip marks the point is lifted by half its height.
    QPointF centerOffset;
    bool canShowCallout = false;

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }

  private:
    const QString reuseIdentifier_;
    MapAnnotationPtr annotation_;
    QImage image_;
    bool selected_ = false;
};

} // namespace lumivex
