#include "AccessibleTableViewport.h"

#include "TableView.h"

namespace lumivex::ui {

AccessibleTableViewport::AccessibleTableViewport(QWidget* viewport, TableView* table)
    : QAccessibleWidget(viewport, QAccessible::List), table_(table) {}

QString AccessibleTableViewport::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return table_->accessibleName();
    return QAccessibleWidget::text(t);
}

int AccessibleTableViewport::childCount() const {
    return int(table_->itemsInView().size());
}

QAccessibleInterface* AccessibleTableViewport::child(int index) const {
    const auto items = table_->itemsInView();
    if (index < 0 || index >= items.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(items[index]);
}

int AccessibleTableViewport::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || !child->object()) return -1;
    return int(table_->itemsInView().indexOf(qobject_cast<QWidget*>(child->object())));
}

} // namespace lumivex::ui
