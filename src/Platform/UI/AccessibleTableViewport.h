#pragma once

#include <QAccessibleWidget>

namespace lumivex::ui {

class TableView;

// The rows area of a table as a list whose children are the header, row and footer views on
// screen, top to bottom. Reused cells are made in any order, so the widget order says
// nothing about the reading order.
class AccessibleTableViewport : public QAccessibleWidget {
  public:
    AccessibleTableViewport(QWidget* viewport, TableView* table);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    TableView* table_;
};

} // namespace lumivex::ui
