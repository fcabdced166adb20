#include "WatchSettingsViewController.h"

#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QVBoxLayout>

namespace lumivex {

WatchSettingsViewController::WatchSettingsViewController(Actions actions) : actions_(std::move(actions)) {
    setTitle(L10n::settingsWatch());
}

void WatchSettingsViewController::viewDidLoad() {
    auto* v = view();
    v->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    back_ = new Buttons(ButtonKind::back);
    connect(back_, &QPushButton::clicked, this, &WatchSettingsViewController::backButtonClick);
    auto* bar = new TitleBarView(title(), back_, nullptr, Colors::textGray(), v);
    auto* column = new QVBoxLayout(v);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(12);
    column->addWidget(bar);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(20, 8, 20, 0);
    body->setSpacing(14);
    switch_ = new QCheckBox(L10n::settingsWatch(), v);
    switch_->setFont(Fonts::semibold(17));
    switch_->setStyleSheet(QStringLiteral("QCheckBox { color: %1; spacing: 12px; } "
                                          "QCheckBox::indicator { width: 22px; height: 22px; }")
                               .arg(Colors::textMain().name()));
    switch_->setChecked(actions_.isEnabled && actions_.isEnabled());
    // toggled, not clicked: a screen reader's "Toggle" flips it without a click.
    connect(switch_, &QCheckBox::toggled, this, &WatchSettingsViewController::switchToggled);
    body->addWidget(switch_);

    description_ = new QLabel(L10n::settingsWatchDescription(), v);
    description_->setWordWrap(true);
    description_->setFont(Fonts::regular(15));
    description_->setStyleSheet(QStringLiteral("color: %1;").arg(Colors::textGray().name()));
    body->addWidget(description_);

    clear_ = new BaseButton(L10n::settingsWatchClear(), v);
    connect(clear_, &QPushButton::clicked, this, &WatchSettingsViewController::clearTapped);
    body->addWidget(clear_);
    status_ = new NoticeLabel(QString(), v);
    body->addWidget(status_);
    column->addLayout(body);
    column->addStretch(1);
}

void WatchSettingsViewController::switchToggled(bool on) {
    if (actions_.setEnabled) actions_.setEnabled(on);
    status_->hide();
}

void WatchSettingsViewController::clearTapped() {
    const Status cleared = actions_.clearSightings ? actions_.clearSightings() : Status();
    status_->setText(cleared ? L10n::settingsWatchCleared()
                             : L10n::settingsWatchClearFailed().arg(cleared.error().message));
    status_->show();
}

void WatchSettingsViewController::backButtonClick() {
    dismiss(true);
}

void WatchSettingsViewController::viewWillDisappear(bool) {
    if (actions_.willDisappear) actions_.willDisappear();
}

} // namespace lumivex
