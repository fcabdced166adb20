#include "AccessibleTableViewCell.h"

#include "TableView.h"
#include "TableViewCell.h"

namespace lumivex::ui {

AccessibleTableViewCell::AccessibleTableViewCell(TableViewCell* cell)
    : QAccessibleWidget(cell, QAccessible::ListItem) {}

TableViewCell* AccessibleTableViewCell::cell() const {
    return static_cast<TableViewCell*>(widget());
}

QString AccessibleTableViewCell::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return cell()->accessibleText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleTableViewCell::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = cell()->selectable;
    const auto* table =
        qobject_cast<const TableView*>(cell()->parentWidget() ? cell()->parentWidget()->parentWidget() : nullptr);
    if (table) {
        s.focusable = true;
        const auto current = table->currentIndexPath();
        const auto mine = table->indexPathForCell(cell());
        s.focused = table->hasFocus() && current && mine && *current == *mine;
    }
    return s;
}

QStringList AccessibleTableViewCell::actionNames() const {
    QStringList names;
    if (cell()->selectable && widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleTableViewCell::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        if (widget()->isEnabled()) cell()->tap();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace lumivex::ui
