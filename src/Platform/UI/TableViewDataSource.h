#pragma once

#include "IndexPath.h"

#include <QString>

namespace lumivex::ui {

class TableView;
class TableViewCell;

// What a table shows: its sections, their rows, and a configured cell for a row. The table
// asks for cells only for the rows in view, so cellForRow should dequeue a reusable cell.
//
// When the rows change, the data source changes its own rows first and then tells the table
// what changed (TableView::insertRows, deleteRows, moveRow, reloadRows), or asks for a whole
// reloadData when it cannot say.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView*, int section) = 0;
    virtual TableViewCell* cellForRow(TableView*, IndexPath indexPath) = 0;
    // What a screen reader reads for a row, from the data alone: no cell is made to answer.
    // Empty: the row's cell is read while it is in view, and nothing otherwise.
    virtual QString textForRow(TableView*, IndexPath) { return {}; }
};

} // namespace lumivex::ui
