#pragma once

#include "FAQStepsPanelView.h"
#include "HowToUseOption.h"

#include <vector>

namespace lumivex {

// The five steps of a Wi-Fi scan.
class HowToUseWiFiScanningView : public FAQStepsPanelView {
    Q_OBJECT
  public:
    explicit HowToUseWiFiScanningView(QWidget* parent = nullptr);

    const std::vector<HowToUseOption> props{allHowToUseOptions.begin(), allHowToUseOptions.end()};

    int numberOfRows(ui::TableView*, int) override { return int(props.size()); }
    ui::TableViewCell* cellForRow(ui::TableView*, ui::IndexPath indexPath) override;
    int heightForRow(ui::TableView*, ui::IndexPath indexPath) override;
};

} // namespace lumivex
