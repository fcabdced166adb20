#include "DisatanceViewController.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/Preferences/UserDefaultsManager.h"
#include "UI/Controls/CardList.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

#include <QVBoxLayout>

namespace lumivex {

namespace {
QString unitTitle(DistanceType unit) {
    return unit == DistanceType::feet ? L10n::settingsFeet() : L10n::settingsMeters();
}
} // namespace

DisatanceViewController::DisatanceViewController(Preferences& preferences,
                                                 std::weak_ptr<DistanceViewControllerDelegate> delegate)
    : delegate(std::move(delegate)), preferences_(preferences) {
    setTitle(L10n::settingsDistance());
}

ui::TableView* DisatanceViewController::tableView() {
    if (!tableView_) {
        tableView_ = CardList::make<DistanceTableCell>(this, this);
        // A screen reader names the list after its screen.
        tableView_->setAccessibleName(title());
    }
    return tableView_;
}

void DisatanceViewController::viewDidLoad() {
    auto* v = view();
    v->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    localSettings = std::make_unique<UserDefaultsManager>(preferences_);
    backButton_ = new Buttons(ButtonKind::back);
    connect(backButton_, &QPushButton::clicked, this, &DisatanceViewController::backButtonClick);
    auto* bar = new TitleBarView(title(), backButton_, nullptr, Colors::textGray(), v);
    titleLabel_ = bar->titleLabel();
    auto* column = new QVBoxLayout(v);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    column->addWidget(bar);
    tableView()->setParent(v);
    column->addWidget(tableView(), 1);
    tableView()->reloadData();
}

bool DisatanceViewController::isStored(DistanceType unit) const {
    // A fresh screen without its settings shows metres; a stored value other than 0 or 1
    // checks nothing.
    if (!localSettings) return unit == DistanceType::meter;
    return localSettings->readDistanceType() == unit;
}

ui::TableViewCell* DisatanceViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<DistanceTableCell*>(table->dequeueReusableCell(DistanceTableCell::reuseIdentifier, indexPath));
    const DistanceType unit = distances.at(std::size_t(indexPath.row));
    cell->configure(unit, unitTitle(unit));
    cell->setChecked(isStored(unit));
    return cell;
}

void DisatanceViewController::didSelectRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* selected = qobject_cast<DistanceTableCell*>(table->cellForRow(indexPath));
    if (!selected) return;
    if (localSettings) localSettings->saveDistanceType(distances.at(std::size_t(indexPath.row)));
    for (int row = 0; row < table->numberOfRows(0); ++row)
        if (auto* cell = qobject_cast<DistanceTableCell*>(table->cellForRow({0, row}))) cell->setChecked(false);
    selected->setChecked(true);
    dismiss(true);
}

void DisatanceViewController::backButtonClick() {
    dismiss(true);
}

void DisatanceViewController::viewWillDisappear(bool) {
    if (auto d = delegate.lock()) d->distanceViewControllerWillDisappear();
}

} // namespace lumivex
