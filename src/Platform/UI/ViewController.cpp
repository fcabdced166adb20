#include "ViewController.h"

#include "NavigationController.h"
#include "TabBarController.h"
#include "Window.h"

#include <QEvent>

namespace lumivex::ui {

namespace {
// Sends a layout pass to the screen whenever its view is resized or re-laid out.
class LayoutWatcher : public QObject {
  public:
    explicit LayoutWatcher(ViewController* owner) : QObject(owner), owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            owner_->viewDidLayoutSubviews();
        return QObject::eventFilter(watched, event);
    }

  private:
    ViewController* owner_;
};
} // namespace

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
    if (presented_) delete presented_.data();
    if (view_) delete view_.data();
}

QWidget* ViewController::view() {
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) setView(new QWidget());
        loading_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    setView(new QWidget());
}

void ViewController::setView(QWidget* view) {
    view_ = view;
    // Read by the window to find the screen of an overlay (Escape closes a sheet).
    view->setProperty("lumivexViewController", QVariant::fromValue<QObject*>(this));
    view->setAttribute(Qt::WA_StyledBackground, true);
    view->installEventFilter(new LayoutWatcher(this));
}

void ViewController::setTabBarItem(TabBarItem item) {
    item.isSet = true;
    tabBarItem_ = std::move(item);
}

void ViewController::setTitle(const QString& title) {
    navigationItem_.title = title;
    updateNavigationBar();
}

void ViewController::updateNavigationBar() {
    Q_EMIT navigationItemChanged();
}

NavigationController* ViewController::navigationController() const {
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* nav = qobject_cast<NavigationController*>(p)) return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* tabs = qobject_cast<TabBarController*>(p)) return tabs;
    return nullptr;
}

Window* ViewController::window() const {
    if (view_ && view_->window()) return Window::of(view_->window());
    return nullptr;
}

bool ViewController::isViewInWindow() const {
    auto* w = window();
    return w && view_ && view_->isVisible();
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    view();
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    forwardAppearance(appearing, true, animated);
}

void ViewController::endAppearance(bool appearing, bool animated) {
    appeared_ = appearing;
    if (appearing)
        viewDidAppear(animated);
    else
        viewDidDisappear(animated);
    forwardAppearance(appearing, false, animated);
}

void ViewController::present(ViewController* controller, bool animated, std::function<void()> completion) {
    if (!controller) return;
    if (presented_) { // like the platform: one presentation at a time per screen
        controller->deleteLater();
        return;
    }
    auto* w = window();
    if (!w) {
        controller->deleteLater();
        return;
    }
    controller->setParent(this);
    presented_ = controller;
    controller->presenting_ = this;
    const bool coversPresenter = controller->modalPresentationStyle == ModalPresentationStyle::fullScreen;
    controller->beginAppearance(true, animated);
    if (coversPresenter) beginAppearance(false, animated);
    w->showOverlay(controller->view(), controller->modalPresentationStyle == ModalPresentationStyle::overFullScreen);
    controller->endAppearance(true, animated);
    if (coversPresenter) endAppearance(false, animated);
    if (completion) completion();
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    if (!presented_) {
        if (presenting_) presenting_->dismiss(animated, std::move(completion));
        return;
    }
    QPointer<ViewController> controller = presented_;
    if (controller->presented_) controller->dismiss(false);
    const bool coversPresenter = controller->modalPresentationStyle == ModalPresentationStyle::fullScreen;
    controller->beginAppearance(false, animated);
    if (coversPresenter) beginAppearance(true, animated);
    if (auto* w = window())
        w->hideOverlay(controller->view());
    else if (controller->view())
        controller->view()->hide();
    presented_ = nullptr;
    controller->presenting_ = nullptr;
    controller->endAppearance(false, animated);
    if (coversPresenter) endAppearance(true, animated);
    controller->deleteLater();
    if (completion) completion();
}

} // namespace lumivex::ui
