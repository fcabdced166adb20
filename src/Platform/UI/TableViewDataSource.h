#pragma once

#include "IndexPath.h"

namespace lumivex::ui {

class TableView;
class TableViewCell;

// What a table shows: its sections, their rows, and a configured cell for a row. The table
// asks for cells only for the rows in view, so cellForRow should dequeue a reusable cell.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView*, int section) = 0;
    virtual TableViewCell* cellForRow(TableView*, IndexPath indexPath) = 0;
};

} // namespace lumivex::ui
