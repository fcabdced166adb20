#include "SettingsViewController.h"

#include "ContentSettingsTableViewCell/ContentSettingsTableViewCell.h"

#include "UI/Controls/CardList.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lumivex {

SettingsViewController::SettingsViewController(std::shared_ptr<SettingsViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::settingsTitle());
}

ui::TableView* SettingsViewController::tableView() {
    if (!tableView_) {
        tableView_ = CardList::make<ContentSettingsTableViewCell>(this, this);
        // A screen reader names the list after its screen.
        tableView_->setAccessibleName(title());
    }
    return tableView_;
}

void SettingsViewController::viewDidLoad() {
    auto* v = view();
    auto* column = new QVBoxLayout(v);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto* bar = TitleBarView::withDoneButton(title(), v);
    doneButton_ = bar->doneButton();
    connect(doneButton_, &QPushButton::clicked, this, &SettingsViewController::doneTapped);
    titleLabel_ = bar->titleLabel();
    separatorView_ = bar->separatorView();
    column->addWidget(bar);
    column->addSpacing(12);
    tableView()->setParent(v);
    column->addWidget(tableView(), 1);

    QPointer<SettingsViewController> self(this);
    if (viewModel)
        store(viewModel->sinkViewState([self](const std::vector<SettingsSections>& received) {
            if (!self) return;
            self->sections = received;
            self->tableView()->reloadData();
        }),
              cancelBag);
    SceneViewController::viewDidLoad();
}

void SettingsViewController::viewWillAppear(bool animated) {
    SceneViewController::viewWillAppear(animated);
    tableView()->reloadData();
}

void SettingsViewController::doneTapped() {
    if (viewModel) viewModel->doneTapped();
}

std::optional<ContentOption> SettingsViewController::option(ui::IndexPath indexPath) const {
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= sections.size()) return std::nullopt;
    const auto& options = sections[std::size_t(indexPath.section)].options;
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= options.size()) return std::nullopt;
    return options[std::size_t(indexPath.row)];
}

int SettingsViewController::numberOfSections(ui::TableView*) {
    return int(sections.size());
}

int SettingsViewController::numberOfRows(ui::TableView*, int section) {
    return section >= 0 && std::size_t(section) < sections.size() ? int(sections[std::size_t(section)].options.size())
                                                                  : 0;
}

ui::TableViewCell* SettingsViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell = static_cast<ContentSettingsTableViewCell*>(
        table->dequeueReusableCell(ContentSettingsTableViewCell::reuseIdentifier, indexPath));
    if (const auto entry = option(indexPath))
        cell->configure(iconName(*entry), lumivex::title(*entry), viewModel ? viewModel->valueText(*entry) : QString(),
                        arrowImageName);
    return cell;
}

QWidget* SettingsViewController::viewForHeader(ui::TableView*, int) {
    return new QWidget();
}

QWidget* SettingsViewController::viewForFooter(ui::TableView*, int) {
    return new QWidget();
}

void SettingsViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    if (const auto entry = option(indexPath); entry && viewModel) viewModel->didSelect(*entry);
}

} // namespace lumivex
