#pragma once

#include "MapAnnotation.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace lumivex {

class MapView;

// A pin on the map as a button for assistive technologies: named by its title, placed where
// its picture is drawn, and pressed as a tap on it selects it. It lives in Qt's accessibility
// cache; the map's interface makes it and drops it once the pin has left the map.
class AccessibleMapPin final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    AccessibleMapPin(MapView* map, const MapAnnotationPtr& annotation);

    // The pin it stands for, while it is still on the map.
    MapAnnotationPtr annotation() const;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<MapView> map_;
    std::weak_ptr<MapAnnotation> annotation_;
};

} // namespace lumivex
