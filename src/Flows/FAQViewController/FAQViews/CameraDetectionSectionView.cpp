#include "CameraDetectionSectionView.h"

#include "CameraDetectionCell.h"
#include "HowToUseViewCell.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

CameraDetectionSectionView::CameraDetectionSectionView(QWidget* parent)
    : FAQStepsPanelView(L10n::faqCameraDetectionSection(), parent) {}

int CameraDetectionSectionView::numberOfRows(ui::TableView*, int section) {
    if (const auto* steps = std::get_if<HowToUseSteps>(&sections.at(std::size_t(section)))) return int(steps->size());
    return 1;
}

ui::TableViewCell* CameraDetectionSectionView::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    const auto* steps = std::get_if<HowToUseSteps>(&sections.at(std::size_t(indexPath.section)));
    if (!steps) return table->dequeueReusableCell(CameraDetectionCell::reuseIdentifier, indexPath);
    auto* cell =
        static_cast<HowToUseViewCell*>(table->dequeueReusableCell(HowToUseViewCell::reuseIdentifier, indexPath));
    const CameraDetectionOption option = steps->at(std::size_t(indexPath.row));
    cell->configure(number(option), title(option), stepText(option));
    return cell;
}

int CameraDetectionSectionView::heightForRow(ui::TableView* table, ui::IndexPath indexPath) {
    const int width = table->viewport()->width();
    const auto* steps = std::get_if<HowToUseSteps>(&sections.at(std::size_t(indexPath.section)));
    if (!steps) return CameraDetectionCell::heightFor(width);
    const CameraDetectionOption option = steps->at(std::size_t(indexPath.row));
    return HowToUseViewCell::heightFor(width, title(option), stepText(option));
}

} // namespace lumivex
