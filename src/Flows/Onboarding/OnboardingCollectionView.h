#pragma once

#include "Platform/UI/PagedCollectionView.h"

namespace lumivex {

class OnboardingViewController;

// The onboarding pages: one full-size page at a time, moved only by the continue button.
class OnboardingCollectionView final : public ui::PagedCollectionView {
    Q_OBJECT
  public:
    // The screen is both the delegate and the data source.
    OnboardingCollectionView(OnboardingViewController* delegate, OnboardingViewController* dataSource);
};

} // namespace lumivex
