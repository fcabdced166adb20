#pragma once

#include "IndexPath.h"

class QWidget;

namespace lumivex::ui {

class TableView;

// Sizes, section headers and footers, and what selecting a row does.
// A header or footer view is made when its section comes into view (or at once, when its
// height is left to the view: -1); the table owns it until the next reload.
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual int heightForRow(TableView*, IndexPath) { return -1; } // -1: the table's rowHeight
    virtual QWidget* viewForHeader(TableView*, int section) { return nullptr; }
    virtual int heightForHeader(TableView*, int section) { return -1; } // -1: the view's own height
    virtual QWidget* viewForFooter(TableView*, int section) { return nullptr; }
    virtual int heightForFooter(TableView*, int section) { return -1; }
    virtual void didSelectRow(TableView*, IndexPath) {}
};

} // namespace lumivex::ui
