#pragma once

#include <QAccessibleWidget>

#include <unordered_map>

namespace lumivex {

class MapAnnotation;
class MapView;

// The map for assistive technologies: a pane whose children are its own child widgets and
// then the pins in sight, each a button (see AccessibleMapPin) that selects its pin.
class AccessibleMapView final : public QAccessibleWidget {
  public:
    explicit AccessibleMapView(MapView* map);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Makes Qt ask this class for every map's interface. Safe to call more than once.
    static void install();

  private:
    MapView* map() const;
    QAccessibleInterface* pinInterface(const std::shared_ptr<MapAnnotation>& annotation) const;
    // Drops the interfaces of pins that have left the map.
    void forgetRemovedPins() const;

    mutable std::unordered_map<const MapAnnotation*, QAccessible::Id> pins_;
};

} // namespace lumivex
