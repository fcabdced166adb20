#pragma once

#include <QAccessibleWidget>

namespace lumivex::ui {

class TableViewCell;

// A table row as a list item: it reads the row's text, reports whether it is the table's
// current row, and its press action selects the row as a tap does.
class AccessibleTableViewCell : public QAccessibleWidget {
  public:
    explicit AccessibleTableViewCell(TableViewCell* cell);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    TableViewCell* cell() const;
};

} // namespace lumivex::ui
