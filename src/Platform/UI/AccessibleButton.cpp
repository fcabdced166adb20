#include "AccessibleButton.h"

#include "TabBar.h"

#include <QRegularExpression>

namespace lumivex::ui {

AccessibleButton::AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

QAbstractButton* AccessibleButton::button() const {
    return static_cast<QAbstractButton*>(widget());
}

int AccessibleButton::tabIndex() const {
    const auto* bar = qobject_cast<const TabBar*>(widget()->parentWidget());
    return bar ? bar->indexOf(button()) : -1;
}

QAccessible::Role AccessibleButton::role() const {
    if (tabIndex() >= 0) return QAccessible::PageTab;
    if (!button()->isCheckable()) return QAccessible::Button;
    return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QString AccessibleButton::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    QString name = widget()->accessibleName();
    if (name.isEmpty()) {
        // A mnemonic's marker is not read out: "&Scan" is "Scan", "&&" one ampersand.
        name = button()->text();
        name.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    }
    return name;
}

QAccessible::State AccessibleButton::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->isDown()) s.pressed = true;
    if (const int index = tabIndex(); index >= 0) {
        const auto* bar = static_cast<const TabBar*>(widget()->parentWidget());
        s.selectable = true;
        s.selected = bar->selectedIndex() == index;
    } else if (button()->isCheckable()) {
        s.checkable = true;
        s.checked = button()->isChecked();
    }
    return s;
}

QStringList AccessibleButton::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        names << pressAction();
        if (button()->isCheckable() && tabIndex() < 0) names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName) {
    if (actionName == pressAction() || actionName == toggleAction()) {
        // click() runs the same path as a tap: pressed, released, the check state the button
        // itself chooses, clicked; no timer in between.
        if (widget()->isEnabled()) button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction() && !button()->shortcut().isEmpty())
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace lumivex::ui
