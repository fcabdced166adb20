#include "OnboardingViewController.h"

#include "OnboardingCollectionViewCell.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Layout.h"

namespace lumivex {

OnboardingViewController::OnboardingViewController(std::shared_ptr<OnboardingViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {}

const std::vector<OnboardingScreen>& OnboardingViewController::props() {
    if (props_.empty()) props_.assign(allOnboardingScreens.begin(), allOnboardingScreens.end());
    return props_;
}

BaseButton* OnboardingViewController::continueButton() {
    if (!continueButton_) {
        continueButton_ = new BaseButton(L10n::actionContinue());
        continueButton_->setObjectName(QStringLiteral("continueButton"));
    }
    return continueButton_;
}

OnboardingCollectionView* OnboardingViewController::collectionView() {
    if (!collectionView_) collectionView_ = new OnboardingCollectionView(this, this);
    return collectionView_;
}

void OnboardingViewController::viewDidLoad() {
    collectionView()->setParent(view());
    continueButton()->setParent(view());
    collectionView()->reloadData();
    collectionView()->show();
    continueButton()->show();
    continueButton()->raise();
    connect(continueButton(), &QPushButton::clicked, this, &OnboardingViewController::nextPage);
    SceneViewController::viewDidLoad();
}

void OnboardingViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded()) return;
    auto* v = view();
    collectionView()->setGeometry(v->rect());
    const int bottomMargin = 8; // the screen's layout margin
    continueButton()->setGeometry(16, v->height() - bottomMargin - 52 - layout::buttonHeight, v->width() - 32,
                                  layout::buttonHeight);
    // The button's own layout pass comes after this one and sets its standard radius.
    continueButton()->setCornerRadius(16);
    continueButton()->setCornerRadius(layout::buttonCornerRadius);
}

int OnboardingViewController::numberOfItems() {
    return int(props().size());
}

QWidget* OnboardingViewController::cellForItem(int item) {
    auto* cell = new OnboardingCollectionViewCell();
    cell->configure(props().at(std::size_t(item)));
    return cell;
}

void OnboardingViewController::willDisplay(int item) {
    currentIndex = {0, item};
}

void OnboardingViewController::nextPage() {
    if (currentIndex.row > 1) {
        if (viewModel) viewModel->finish();
        return;
    }
    currentIndex = {0, currentIndex.row + 1};
    collectionView()->scrollToItem(currentIndex.row, true);
}

void OnboardingViewController::viewWillAppear(bool animated) {
    SceneViewController::viewWillAppear(animated);
    lastAppearanceAnimated_ = animated;
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
    navigationItem().hidesBackButton = true;
    updateNavigationBar();
}

void OnboardingViewController::viewDidAppear(bool) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, lastAppearanceAnimated_);
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
    // The one thing to do here: Enter or Space goes on.
    continueButton()->setFocus(Qt::OtherFocusReason);
}

} // namespace lumivex
