#include "HowToUseWiFiScanningView.h"

#include "HowToUseViewCell.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

HowToUseWiFiScanningView::HowToUseWiFiScanningView(QWidget* parent)
    : FAQPanelView(L10n::faqHowToUseWiFiScanning(), 12, 48, parent) {
    tableView_ = addStepsTable(this, this);
    tableView_->registerCell(HowToUseViewCell::reuseIdentifier, [](const QString&) { return new HowToUseViewCell(); });
}

ui::TableViewCell* HowToUseWiFiScanningView::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<HowToUseViewCell*>(table->dequeueReusableCell(HowToUseViewCell::reuseIdentifier, indexPath));
    const HowToUseOption option = props.at(std::size_t(indexPath.row));
    cell->configure(number(option), title(option), stepText(option));
    return cell;
}

int HowToUseWiFiScanningView::heightForRow(ui::TableView* table, ui::IndexPath indexPath) {
    const HowToUseOption option = props.at(std::size_t(indexPath.row));
    return HowToUseViewCell::heightFor(table->viewport()->width(), title(option), stepText(option));
}

void HowToUseWiFiScanningView::reloadList() {
    tableView_->reloadData();
}

void HowToUseWiFiScanningView::resizeEvent(QResizeEvent* event) {
    FAQPanelView::resizeEvent(event);
    // Row heights follow the width.
    if (isVisible()) tableView_->reloadData();
}

} // namespace lumivex
