#include "OnboardingCollectionView.h"

#include "OnboardingViewController.h"

namespace lumivex {

OnboardingCollectionView::OnboardingCollectionView(OnboardingViewController* delegate,
                                                   OnboardingViewController* dataSource) {
    setObjectName(QStringLiteral("OnboardingCollectionView"));
    numberOfItems = [dataSource] { return dataSource->numberOfItems(); };
    cellForItem = [dataSource](int item) { return dataSource->cellForItem(item); };
    willDisplayItem = [delegate](int item) { delegate->willDisplay(item); };
}

} // namespace lumivex
