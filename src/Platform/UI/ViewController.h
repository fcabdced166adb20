#pragma once

#include "BarButtonItem.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace lumivex::ui {

class NavigationController;
class TabBarController;
class Window;

// What a screen shows in the navigation bar while it is on top of a navigation stack.
struct NavigationItem {
    QString title;
    QPointer<QWidget> titleView;
    std::vector<BarButtonItem> leftBarButtonItems;
    std::vector<BarButtonItem> rightBarButtonItems;
    std::optional<BarButtonItem> backBarButtonItem; // what the NEXT screen's back button shows
    bool hidesBackButton = false;
};

struct TabBarItem {
    QString title;
    QIcon image;
    QIcon selectedImage;
    bool isSet = false;
};

enum class ModalPresentationStyle { automatic, fullScreen, overFullScreen };

// A screen. Its view is made on first use (loadView, then viewDidLoad, once) and the
// container that shows it sends the appearance events in order:
// viewWillAppear → viewDidAppear, viewWillDisappear → viewDidDisappear.
// Screens are owned by their container (Qt parent); a popped or dismissed screen is freed.
class ViewController : public QObject {
    Q_OBJECT
  public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    QWidget* view();
    bool isViewLoaded() const { return view_ != nullptr; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewDidLayoutSubviews() {}

    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    void setTabBarItem(TabBarItem item);

    QString title() const { return navigationItem_.title; }
    void setTitle(const QString& title);

    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    Window* window() const;
    // The view is inside a window that is shown.
    bool isViewInWindow() const;
    bool isVisible() const { return appeared_; }

    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::automatic;
    // Shows `controller` modally over this screen's window. Takes ownership.
    void present(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presents, or this screen if it is itself presented.
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }

    // The navigation bar of the stack this screen is in changed (title, items).
    void updateNavigationBar();

    // Container plumbing: appearance transitions. Containers call these; they forward to
    // their visible children.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);

  Q_SIGNALS:
    void navigationItemChanged();

  protected:
    void setView(QWidget* view);
    virtual void forwardAppearance(bool appearing, bool begin, bool animated) {}

  private:
    friend class Window;
    friend class NavigationController;
    friend class TabBarController;
    QPointer<QWidget> view_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    QPointer<ViewController> presented_;
    QPointer<ViewController> presenting_;
    bool appeared_ = false;
    bool loading_ = false;
};

} // namespace lumivex::ui
