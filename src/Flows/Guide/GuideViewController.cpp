#include "GuideViewController.h"

#include "DetailsGuideViewController.h"
#include "GuideTableViewCell.h"

#include "Platform/UI/NavigationController.h"
#include "UI/Controls/CardList.h"
#include "UI/Localization/L10n.h"

#include <QVBoxLayout>

namespace lumivex {

GuideViewController::GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::guideInstructions());
}

Buttons* GuideViewController::settingButton() {
    if (!settingButton_) {
        settingButton_ = new Buttons(ButtonKind::settings);
        settingButton_->setObjectName(QStringLiteral("settingButton"));
        connect(settingButton_, &QPushButton::clicked, this, &GuideViewController::settingsTapped);
    }
    return settingButton_;
}

ui::TableView* GuideViewController::tableView() {
    if (!tableView_) {
        tableView_ = CardList::make<GuideTableViewCell>(this, this);
        // A screen reader names the list after its screen.
        tableView_->setAccessibleName(title());
    }
    return tableView_;
}

void GuideViewController::viewDidLoad() {
    auto* column = new QVBoxLayout(view());
    column->setContentsMargins(0, 24, 0, 0);
    tableView()->setParent(view());
    column->addWidget(tableView());
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(settingButton())};
    updateNavigationBar();
    tableView()->reloadData();
    SceneViewController::viewDidLoad();
}

void GuideViewController::settingsTapped() {
    if (viewModel) viewModel->settingsTapped();
}

ui::TableViewCell* GuideViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<GuideTableViewCell*>(table->dequeueReusableCell(GuideTableViewCell::reuseIdentifier, indexPath));
    cell->configure(lumivex::props(props.at(std::size_t(indexPath.row))));
    return cell;
}

int GuideViewController::heightForRow(ui::TableView*, ui::IndexPath) {
    return GuideTableViewCell::rowHeight;
}

void GuideViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    const GuideProps guide = lumivex::props(props.at(std::size_t(indexPath.row)));
    auto* page = new DetailsGuideViewController();
    page->setTitle(guide.title);
    page->pdfName = guide.document;
    if (auto* nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->deleteLater();
}

} // namespace lumivex
