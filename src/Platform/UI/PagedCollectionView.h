#pragma once

#include <QList>
#include <QStackedWidget>

#include <functional>

namespace lumivex::ui {

// Full-size pages side by side, one on screen. Only code moves between pages (the user
// cannot swipe), which is what the onboarding needs.
class PagedCollectionView : public QStackedWidget {
    Q_OBJECT
  public:
    explicit PagedCollectionView(QWidget* parent = nullptr);

    std::function<int()> numberOfItems;
    std::function<QWidget*(int item)> cellForItem;
    std::function<void(int item)> willDisplayItem;

    void reloadData();
    void scrollToItem(int item, bool animated);
    int currentItem() const { return currentIndex(); }
    bool isUserScrollEnabled() const { return false; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool displayedFirst_ = false;
};

} // namespace lumivex::ui
