#pragma once

#include "Platform/Map/MapAnnotationView.h"

namespace lumivex {

// The picture of a pin: a check mark for the user's own devices, a camera for the others.
// Chosen when the view is made and again whenever a reused view gets another pin.
class CustomAnnotationView final : public MapAnnotationView {
  public:
    static constexpr const char* reuseIdentifierName = "CustomAnnotationView";

    explicit CustomAnnotationView(MapAnnotationPtr annotation);
    void setAnnotation(MapAnnotationPtr annotation) override;

    // The asset shown: "Map/chekmark" or "Map/camera".
    const QString& imageName() const { return imageName_; }

  private:
    void chooseImage();
    QString imageName_;
};

} // namespace lumivex
