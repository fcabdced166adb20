#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>

class QStackedWidget;

namespace lumivex::ui {

class TabBar;

// Screens side by side, one shown at a time, switched from the tab bar.
class TabBarController : public ViewController {
    Q_OBJECT
  public:
    explicit TabBarController(QObject* parent = nullptr);

    void setViewControllers(const QList<ViewController*>& controllers, bool animated);
    QList<ViewController*> viewControllers() const;
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;

    TabBar* tabBar();
    void setTabBarHidden(bool hidden);
    bool isTabBarHidden() const;

    void loadView() override;

  protected:
    void forwardAppearance(bool appearing, bool begin, bool animated) override;

  private:
    void rebuild();
    QList<QPointer<ViewController>> controllers_;
    QStackedWidget* stack_ = nullptr;
    TabBar* bar_ = nullptr;
    int selected_ = 0;
};

} // namespace lumivex::ui
