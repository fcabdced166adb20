#pragma once

#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableView.h"

#include <QHash>
#include <QIcon>
#include <QMargins>
#include <QWidget>

namespace lumivex {

// The lists of the help and settings screens: rows that are rounded cards on the screen's
// background, in a table without scroll bar or background of its own.
class CardList {
  public:
    // A table for `dataSource` and `delegate` whose rows are `Cell`s, reused by the cell's
    // reuse identifier.
    template <class Cell>
    static ui::TableView* make(ui::TableViewDataSource* dataSource, ui::TableViewDelegate* delegate) {
        auto* table = makeTable(dataSource, delegate);
        table->registerCell(Cell::reuseIdentifier, [](const QString&) { return new Cell(); });
        return table;
    }

    // The card of a row: "mainWhite" with a 1-point "lightGray" border and the corner radius,
    // `around` points from the row's edges. The cell lays its content out on it.
    static QWidget* addCard(ui::TableViewCell* cell, int cornerRadius, const QMargins& around);

  private:
    static ui::TableView* makeTable(ui::TableViewDataSource* dataSource, ui::TableViewDelegate* delegate);
};

// The delegate of a kind of row that is a card: it paints the row's white ground and the card
// as addCard styles one, and pictures from the resources, read once per delegate.
class CardRowDelegate : public ui::CellDelegate {
    Q_OBJECT
  protected:
    // The ground of `row` and its card `around` points in from its edges.
    static void drawCardRow(QPainter& painter, const QRect& row, const QMargins& around, int cornerRadius);
    // A picture of the resources by name; null for none.
    QIcon icon(const QString& name) const;

  private:
    mutable QHash<QString, QIcon> icons_;
};

} // namespace lumivex
