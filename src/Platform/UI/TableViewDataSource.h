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
    // A list read in pages: whether more rows can follow the last of a section, and reading
    // them (the data source then adds them and tells insertRows, now or once they are read).
    // Asked as the section's end comes near the view; a data source whose read is under way
    // says no more until it is in.
    virtual bool canFetchMore(TableView*, int section) { return (void)section, false; }
    virtual void fetchMore(TableView*, int section) { (void)section; }
};

} // namespace lumivex::ui
