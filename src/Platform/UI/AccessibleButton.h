#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace lumivex::ui {

// A button as assistive technology sees it. Press, and Toggle on a button that toggles, click
// the button, so the action does exactly what a tap does; a checkable button reports its
// checked state; an item of the tab bar is a page tab, selected while its tab is shown.
class AccessibleButton : public QAccessibleWidget {
  public:
    explicit AccessibleButton(QAbstractButton* button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

  private:
    QAbstractButton* button() const;
    int tabIndex() const; // -1 when not an item of a tab bar
};

} // namespace lumivex::ui
