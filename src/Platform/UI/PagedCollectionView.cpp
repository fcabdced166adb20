#include "PagedCollectionView.h"

namespace lumivex::ui {

PagedCollectionView::PagedCollectionView(QWidget* parent) : QStackedWidget(parent) {}

void PagedCollectionView::reloadData() {
    while (count() > 0) {
        auto* w = widget(0);
        removeWidget(w);
        w->deleteLater();
    }
    displayedFirst_ = false;
    const int n = numberOfItems ? numberOfItems() : 0;
    for (int i = 0; i < n; ++i)
        addWidget(cellForItem ? cellForItem(i) : new QWidget());
    if (isVisible() && n > 0) {
        displayedFirst_ = true;
        if (willDisplayItem) willDisplayItem(0);
    }
}

void PagedCollectionView::showEvent(QShowEvent* event) {
    QStackedWidget::showEvent(event);
    if (!displayedFirst_ && count() > 0) {
        displayedFirst_ = true;
        if (willDisplayItem) willDisplayItem(currentIndex());
    }
}

void PagedCollectionView::scrollToItem(int item, bool) {
    if (item < 0 || item >= count() || item == currentIndex()) return;
    if (willDisplayItem) willDisplayItem(item);
    setCurrentIndex(item);
}

} // namespace lumivex::ui
