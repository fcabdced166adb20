#include "AccessibleMapPin.h"

#include "MapView.h"

#include <QWidget>
#include <QWindow>

namespace lumivex {

AccessibleMapPin::AccessibleMapPin(MapView* map, const MapAnnotationPtr& annotation)
    : map_(map), annotation_(annotation) {}

MapAnnotationPtr AccessibleMapPin::annotation() const {
    auto annotation = annotation_.lock();
    if (!annotation || !map_ || !map_->containsAnnotation(annotation)) return nullptr;
    return annotation;
}

bool AccessibleMapPin::isValid() const {
    return annotation() != nullptr;
}

QWindow* AccessibleMapPin::window() const {
    if (!map_) return nullptr;
    const QWidget* top = map_->window();
    return top ? top->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleMapPin::parent() const {
    return map_ ? QAccessible::queryAccessibleInterface(map_.data()) : nullptr;
}

QString AccessibleMapPin::text(QAccessible::Text t) const {
    const auto pin = annotation();
    if (!pin) return {};
    // A camera is named by what the catalogue says of it, where it says anything; its title
    // ("Camera 42") then describes it.
    if (t == QAccessible::Name) return pin->subtitle().value_or(pin->title().value_or(QString()));
    if (t == QAccessible::Description) return pin->subtitle() ? pin->title().value_or(QString()) : QString();
    return {};
}

QRect AccessibleMapPin::rect() const {
    const auto pin = annotation();
    if (!pin) return {};
    for (const auto& inSight : map_->annotationsInSight())
        if (inSight.annotation == pin) {
            const QRect local = inSight.rect.toAlignedRect();
            return QRect(map_->mapToGlobal(local.topLeft()), local.size());
        }
    return {};
}

QAccessible::State AccessibleMapPin::state() const {
    QAccessible::State s;
    const auto pin = annotation();
    if (!pin) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.selected = map_->selectedAnnotation() == pin;
    s.focusable = true;
    s.focused = map_->focusedAnnotation() == pin;
    s.invisible = !map_->isVisible();
    return s;
}

void* AccessibleMapPin::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleMapPin::actionNames() const {
    if (!isValid() || !map_->isEnabled()) return {};
    return {pressAction()};
}

void AccessibleMapPin::doAction(const QString& actionName) {
    const auto pin = annotation();
    if (actionName == pressAction() && pin && map_->isEnabled()) map_->selectAnnotation(pin, true);
}

} // namespace lumivex
