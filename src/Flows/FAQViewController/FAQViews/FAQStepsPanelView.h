#pragma once

#include "FAQPanelView.h"

#include "Platform/UI/TableView.h"

namespace lumivex {

// A help panel whose content is a list of numbered steps: 12 points under the heading, inset
// 16 from the sides, down to the bottom, white, without separators or scroll bar; each row as
// high as its text needs at the list's width, and no section headers.
class FAQStepsPanelView : public FAQPanelView, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    FAQStepsPanelView(const QString& heading, QWidget* parent = nullptr);

    ui::TableView* tableView() const { return tableView_; }

    QWidget* viewForHeader(ui::TableView*, int) override { return new QWidget(); }
    int heightForHeader(ui::TableView*, int) override { return 0; }

  protected:
    void reloadList() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ui::TableView* tableView_;
};

} // namespace lumivex
