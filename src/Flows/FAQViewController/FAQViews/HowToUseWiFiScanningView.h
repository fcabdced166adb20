#pragma once

#include "FAQPanelView.h"
#include "HowToUseOption.h"

#include <vector>

namespace lumivex {

// The five steps of a Wi-Fi scan.
class HowToUseWiFiScanningView : public FAQPanelView, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
  public:
    explicit HowToUseWiFiScanningView(QWidget* parent = nullptr);

    const std::vector<HowToUseOption> props{allHowToUseOptions.begin(), allHowToUseOptions.end()};
    ui::TableView* tableView() const { return tableView_; }

    int numberOfRows(ui::TableView*, int) override { return int(props.size()); }
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath indexPath) override;
    QWidget* viewForHeader(ui::TableView*, int) override { return new QWidget(); }
    int heightForHeader(ui::TableView*, int) override { return 0; }

  protected:
    void reloadList() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ui::TableView* tableView_;
};

} // namespace lumivex
