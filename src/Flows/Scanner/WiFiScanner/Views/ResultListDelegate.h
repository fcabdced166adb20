#pragma once

#include "UI/Controls/ResultGroup.h"

#include "Platform/UI/TableView.h"

#include <QString>

namespace lumivex {

// What the result lists have in common (the Wi-Fi scan and a stored scan's details): rows are
// WiFiTableViewCell cards and each section opens with its group's header. A screen says which
// group a section shows.
class ResultListDelegate : public ui::TableViewDelegate {
  public:
    // A table for such a list, asking `dataSource` and `delegate`.
    static ui::TableView* makeTable(const QString& objectName, ui::TableViewDataSource* dataSource,
                                    ResultListDelegate* delegate);

    int heightForRow(ui::TableView*, ui::IndexPath) override;
    QWidget* viewForHeader(ui::TableView*, int section) override;
    int heightForHeader(ui::TableView*, int section) override;

  protected:
    virtual ResultGroup groupOfSection(int section) const = 0;
};

} // namespace lumivex
