#include "Accessibility.h"

#include "AccessibleButton.h"
#include "AccessibleTableViewCell.h"
#include "AccessibleTableViewport.h"
#include "TableView.h"

#include <QAccessible>
#include <QPushButton>
#include <QToolButton>

namespace lumivex::ui {

namespace {

bool hasMenu(const QAbstractButton* button) {
    if (const auto* push = qobject_cast<const QPushButton*>(button)) return push->menu() != nullptr;
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) return tool->menu() != nullptr;
    return false;
}

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    // Qt asks for each class from the most derived up; the answer is given once, for the
    // object's own class, so a declined object falls through to Qt's interfaces.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* cell = qobject_cast<TableViewCell*>(widget)) return new AccessibleTableViewCell(cell);
    if (auto* table = qobject_cast<TableView*>(widget->parentWidget()); table && table->viewport() == widget)
        return new AccessibleTableViewport(widget, table);
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !hasMenu(button))
        return new AccessibleButton(button);
    return nullptr;
}

} // namespace

namespace {
std::function<void(QAccessibleEvent&)>& announcementObserver() {
    static std::function<void(QAccessibleEvent&)> observer;
    return observer;
}
} // namespace

void announce(QAccessibleEvent& event) {
    if (const auto& observer = announcementObserver()) observer(event);
    QAccessible::updateAccessibility(&event);
}

void observeAnnouncements(std::function<void(QAccessibleEvent&)> observer) {
    announcementObserver() = std::move(observer);
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    (void)installed;
}

} // namespace lumivex::ui
