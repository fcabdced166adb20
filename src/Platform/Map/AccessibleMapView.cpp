#include "AccessibleMapView.h"

#include "AccessibleMapPin.h"
#include "MapView.h"

#include <algorithm>

namespace lumivex {

namespace {
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(MapView::staticMetaObject.className())) return nullptr;
    auto* map = qobject_cast<MapView*>(object);
    return map ? new AccessibleMapView(map) : nullptr;
}
} // namespace

void AccessibleMapView::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    (void)installed;
}

AccessibleMapView::AccessibleMapView(MapView* map) : QAccessibleWidget(map, QAccessible::Pane) {}

MapView* AccessibleMapView::map() const {
    return static_cast<MapView*>(widget());
}

void AccessibleMapView::forgetRemovedPins() const {
    for (auto it = pins_.begin(); it != pins_.end();) {
        auto* pin = static_cast<AccessibleMapPin*>(QAccessible::accessibleInterface(it->second));
        if (pin && pin->isValid()) {
            ++it;
            continue;
        }
        if (pin) QAccessible::deleteAccessibleInterface(it->second);
        it = pins_.erase(it);
    }
}

QAccessibleInterface* AccessibleMapView::pinInterface(const std::shared_ptr<MapAnnotation>& annotation) const {
    const auto it = pins_.find(annotation.get());
    if (it != pins_.end()) {
        auto* known = static_cast<AccessibleMapPin*>(QAccessible::accessibleInterface(it->second));
        // The same address may belong to a newer pin once the old one is gone.
        if (known && known->annotation() == annotation) return known;
        if (known) QAccessible::deleteAccessibleInterface(it->second);
        pins_.erase(it);
    }
    auto* pin = new AccessibleMapPin(map(), annotation);
    pins_.emplace(annotation.get(), QAccessible::registerAccessibleInterface(pin));
    return pin;
}

int AccessibleMapView::childCount() const {
    forgetRemovedPins();
    return QAccessibleWidget::childCount() + int(map()->annotationsInSight().size());
}

QAccessibleInterface* AccessibleMapView::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const auto pins = map()->annotationsInSight();
    const auto at = std::size_t(index - widgets);
    return at < pins.size() ? pinInterface(pins[at].annotation) : nullptr;
}

int AccessibleMapView::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    if (child->object()) return QAccessibleWidget::indexOfChild(child);
    const auto id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    const bool ours = std::any_of(pins_.begin(), pins_.end(), [id](const auto& known) { return known.second == id; });
    if (!ours) return -1;
    const auto pin = static_cast<const AccessibleMapPin*>(child)->annotation();
    const auto pins = map()->annotationsInSight();
    for (std::size_t i = 0; i < pins.size(); ++i)
        if (pins[i].annotation == pin) return QAccessibleWidget::childCount() + int(i);
    return -1;
}

} // namespace lumivex
