#include "HowToUseWiFiScanningView.h"

#include "HowToUseViewCell.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

HowToUseWiFiScanningView::HowToUseWiFiScanningView(QWidget* parent)
    : FAQStepsPanelView(L10n::faqHowToUseWiFiScanning(), parent) {}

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

} // namespace lumivex
