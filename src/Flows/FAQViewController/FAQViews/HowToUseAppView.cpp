#include "HowToUseAppView.h"

#include "HowToUseAppViewCell.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Layout.h"

namespace lumivex {

HowToUseAppView::HowToUseAppView(QWidget* parent) : FAQPanelView(L10n::faqHowToUseTheApp(), 12, 48, parent) {
    collectionView_ = new ui::PagedCollectionView();
    collectionView_->numberOfItems = [this] { return int(props.size()); };
    collectionView_->cellForItem = [this](int item) {
        auto* cell = new HowToUseAppViewCell();
        cell->configure(props.at(std::size_t(item)));
        return cell;
    };
    collectionView_->willDisplayItem = [this](int item) { willDisplay(item); };
    continueButton_ = new BaseButton(L10n::faqNext());
    continueButton_->setObjectName(QStringLiteral("continueButton"));
    continueButton_->setAccessibleName(L10n::faqNext());
    continueButton_->setFixedHeight(layout::buttonHeight);
    connect(continueButton_, &QPushButton::clicked, this, &HowToUseAppView::nextPage);
    bodyLayout()->addWidget(collectionView_, 1);
    bodyLayout()->addSpacing(16);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(16, 0, 16, 24);
    buttonRow->addWidget(continueButton_);
    bodyLayout()->addLayout(buttonRow);
    collectionView_->reloadData();
}

void HowToUseAppView::reloadList() {
    // Keeps the page the panel is on.
    const int page = currentIndex.row;
    collectionView_->reloadData();
    if (page > 0) collectionView_->scrollToItem(page, false);
}

void HowToUseAppView::willDisplay(int item) {
    currentIndex = {0, item};
    const QString title = item == 2 ? L10n::faqDone() : L10n::faqNext();
    continueButton_->setTitle(title);
    continueButton_->setAccessibleName(title);
}

void HowToUseAppView::nextPage() {
    if (currentIndex.row >= int(props.size()) - 1) {
        closeView();
        return;
    }
    collectionView_->scrollToItem(currentIndex.row + 1, true);
}

} // namespace lumivex
