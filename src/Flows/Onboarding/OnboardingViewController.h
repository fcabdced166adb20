#pragma once

#include "OnboardingCollectionView.h"
#include "OnboardingScreen.h"
#include "OnboardingViewModelInput.h"

#include "Platform/UI/TableView.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace lumivex {

// Three pages introducing the three ways of searching, passed with one "Continue" button.
class OnboardingViewController final : public SceneViewController {
    Q_OBJECT
  public:
    explicit OnboardingViewController(std::shared_ptr<OnboardingViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Data source and delegate of the collection view.
    int numberOfItems();
    QWidget* cellForItem(int item);
    void willDisplay(int item);

    void nextPage();

    std::shared_ptr<OnboardingViewModelInput> viewModel;
    ui::IndexPath currentIndex{0, 0};
    const std::vector<OnboardingScreen>& props();
    BaseButton* continueButton();
    OnboardingCollectionView* collectionView();

  private:
    std::vector<OnboardingScreen> props_;
    QPointer<BaseButton> continueButton_;
    QPointer<OnboardingCollectionView> collectionView_;
    bool lastAppearanceAnimated_ = false;
};

} // namespace lumivex
