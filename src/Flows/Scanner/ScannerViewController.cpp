#include "ScannerViewController.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

ScannerViewController::ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarScan());
}

void ScannerViewController::viewDidLoad() {
    settingsButton_ = new Buttons(ButtonKind::settings);
    settingsButton_->setAccessibleName(L10n::settingsTitle());
    connect(settingsButton_, &QPushButton::clicked, this, &ScannerViewController::settingsTapped);
    faqButton_ = new Buttons(ButtonKind::faq);
    faqButton_->setAccessibleName(L10n::settingsFaq());
    connect(faqButton_, &QPushButton::clicked, this, &ScannerViewController::faqTapped);
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(faqButton_)};
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(settingsButton_)};
    updateNavigationBar();
    SceneViewController::viewDidLoad();
}

void ScannerViewController::settingsTapped() {
    if (viewModel) viewModel->settingsTapped();
}

void ScannerViewController::faqTapped() {
    if (viewModel) viewModel->faqTapped();
}

} // namespace lumivex
