#include "CustomAnnotationView.h"

#include "Flows/Map/CustomAnnotation.h"

#include "Platform/Resources/ResourceBundle.h"

#include <QGuiApplication>
#include <QHash>

namespace lumivex {

namespace {
constexpr QSize pinSize(36, 44);

// Rendered once per picture: thousands of pins share the same two images.
QImage pinImage(const QString& name) {
    static QHash<QString, QImage> rendered;
    auto it = rendered.find(name);
    if (it == rendered.end()) {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        QImage image = ResourceBundle::image(name, pinSize * ratio);
        image.setDevicePixelRatio(ratio);
        it = rendered.insert(name, image);
    }
    return *it;
}
} // namespace

CustomAnnotationView::CustomAnnotationView(MapAnnotationPtr annotation)
    : MapAnnotationView(std::move(annotation), QString::fromLatin1(reuseIdentifierName)) {
    canShowCallout = false;
    // The pin's tip marks the point.
    centerOffset = QPointF(0, -pinSize.height() / 2.0);
    chooseImage();
}

void CustomAnnotationView::setAnnotation(MapAnnotationPtr annotation) {
    MapAnnotationView::setAnnotation(std::move(annotation));
    chooseImage();
}

void CustomAnnotationView::chooseImage() {
    const auto* pin = dynamic_cast<const CustomAnnotation*>(annotation().get());
    imageName_ = pin && pin->isMyAnnotation ? QStringLiteral("Map/chekmark") : QStringLiteral("Map/camera");
    setImage(pinImage(imageName_));
}

} // namespace lumivex
