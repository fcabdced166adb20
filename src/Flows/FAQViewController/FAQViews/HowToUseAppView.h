#pragma once

#include "FAQPanelView.h"
#include "HowToUseAppOption.h"

#include "Platform/UI/PagedCollectionView.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/BaseButton.h"

#include <vector>

namespace lumivex {

// The three-page walk-through of the app. Pages turn only through the button, which reads
// "Next" and, on the last page, "Done", which closes the panel.
class HowToUseAppView : public FAQPanelView {
    Q_OBJECT
  public:
    explicit HowToUseAppView(QWidget* parent = nullptr);

    void nextPage();

    const std::vector<HowToUseAppOption> props{allHowToUseAppOptions.begin(), allHowToUseAppOptions.end()};
    ui::IndexPath currentIndex{0, 0};
    ui::PagedCollectionView* collectionView() const { return collectionView_; }
    BaseButton* continueButton() const { return continueButton_; }

  protected:
    void reloadList() override;

  private:
    void willDisplay(int item);

    ui::PagedCollectionView* collectionView_;
    BaseButton* continueButton_;
};

} // namespace lumivex
