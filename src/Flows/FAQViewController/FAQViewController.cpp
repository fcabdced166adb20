#include "FAQViewController.h"

#include "Views/FAQTableViewCell.h"

#include "UI/Controls/CardList.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

#include <QVBoxLayout>

namespace lumivex {

FAQViewController::FAQViewController(std::shared_ptr<FAQViewModelInput> viewModel, Scheduler& scheduler)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), scheduler_(scheduler) {
    setTitle(L10n::settingsFaq());
}

FAQViewController::~FAQViewController() {
    // Closed panels are off every parent; they go with the screen.
    for (QWidget* panel : std::initializer_list<QWidget*>{lumivexAppGuideView, howToUseAppView,
                                                          cameraDetectionSectionView, howToUseWiFiScanningView})
        if (panel && !panel->parent()) delete panel;
}

ui::TableView* FAQViewController::tableView() {
    if (!tableView_) {
        tableView_ = CardList::make<FAQTableViewCell>(this, this);
        // A screen reader names the list after its screen.
        tableView_->setAccessibleName(title());
    }
    return tableView_;
}

void FAQViewController::viewDidLoad() {
    auto* v = view();
    auto* column = new QVBoxLayout(v);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);
    auto* bar = TitleBarView::withDoneButton(title(), v);
    doneButton_ = bar->doneButton();
    connect(doneButton_, &QPushButton::clicked, this, &FAQViewController::doneTapped);
    topView_ = bar;
    titleLabel_ = bar->titleLabel();
    column->addWidget(bar);
    tableView()->setParent(v);
    column->addWidget(tableView(), 1);
    tableView()->reloadData();
    SceneViewController::viewDidLoad();
}

void FAQViewController::doneTapped() {
    dismiss(true);
}

ui::TableViewCell* FAQViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<FAQTableViewCell*>(table->dequeueReusableCell(FAQTableViewCell::reuseIdentifier, indexPath));
    const FAQOption option = faqProps.at(std::size_t(indexPath.row));
    cell->configure(iconName(option), lumivex::title(option), pictureName(option));
    return cell;
}

template <class Panel> void FAQViewController::open(QPointer<Panel>& slot) {
    if (slot) slot->deleteLater();
    auto* panel = new Panel();
    slot = panel;
    // While a panel covers the list, the list is out of reach for assistive technology too.
    QPointer<QWidget> topView = topView_;
    QPointer<ui::TableView> table = tableView_;
    auto setListShown = [topView, table](bool shown) {
        if (topView) topView->setVisible(shown);
        if (table) table->setVisible(shown);
    };
    connect(panel, &FAQPanelView::didSlideIn, this, [setListShown] { setListShown(false); });
    connect(panel, &FAQPanelView::willSlideOut, this, [setListShown] { setListShown(true); });
    panel->slideIn(view(), scheduler_);
}

void FAQViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    switch (faqProps.at(std::size_t(indexPath.row))) {
    case FAQOption::first:
        return open(lumivexAppGuideView);
    case FAQOption::second:
        return open(howToUseAppView);
    case FAQOption::third:
        return open(cameraDetectionSectionView);
    case FAQOption::four:
        return open(howToUseWiFiScanningView);
    }
}

} // namespace lumivex
