#include "TabBarController.h"

#include "TabBar.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace lumivex::ui {

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

void TabBarController::loadView() {
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    stack_ = new QStackedWidget(view);
    bar_ = new TabBar(view);
    bar_->onSelect = [this](int i) { setSelectedIndex(i); };
    column->addWidget(stack_, 1);
    column->addWidget(bar_);
    setView(view);
    rebuild();
}

TabBar* TabBarController::tabBar() {
    view();
    return bar_;
}

void TabBarController::setTabBarHidden(bool hidden) {
    tabBar()->setVisible(!hidden);
}
bool TabBarController::isTabBarHidden() const {
    return bar_ && bar_->isHidden();
}

QList<ViewController*> TabBarController::viewControllers() const {
    QList<ViewController*> list;
    for (const auto& c : controllers_)
        if (c) list.append(c);
    return list;
}

ViewController* TabBarController::selectedViewController() const {
    return viewControllers().value(selected_);
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers, bool animated) {
    auto* from = selectedViewController();
    const bool live = isVisible();
    if (live && from && !controllers.contains(from)) from->beginAppearance(false, animated);
    controllers_.clear();
    for (auto* c : controllers) {
        c->setParent(this);
        controllers_.append(c);
    }
    if (selected_ >= controllers.size()) selected_ = 0;
    auto* to = selectedViewController();
    if (live && to && to != from) to->beginAppearance(true, animated);
    if (isViewLoaded()) rebuild();
    if (live && from && !controllers.contains(from)) from->endAppearance(false, animated);
    if (live && to && to != from) to->endAppearance(true, animated);
}

void TabBarController::rebuild() {
    if (!stack_) return;
    while (stack_->count())
        stack_->removeWidget(stack_->widget(0));
    QList<TabBar::Item> items;
    for (auto* c : viewControllers()) {
        stack_->addWidget(c->view());
        const auto& t = c->tabBarItem();
        items.append({t.title, t.image, t.selectedImage, t.isSet});
    }
    bar_->setItems(items);
    bar_->setSelectedIndex(selected_);
    if (auto* c = selectedViewController()) stack_->setCurrentWidget(c->view());
}

void TabBarController::setSelectedIndex(int index) {
    const auto list = viewControllers();
    if (index < 0 || index >= list.size() || index == selected_) return;
    auto* from = selectedViewController();
    auto* to = list[index];
    const bool live = isVisible();
    if (live && from) from->beginAppearance(false, false);
    if (live) to->beginAppearance(true, false);
    selected_ = index;
    if (stack_) {
        stack_->setCurrentWidget(to->view());
        bar_->setSelectedIndex(index);
    }
    if (live && from) from->endAppearance(false, false);
    if (live) to->endAppearance(true, false);
}

void TabBarController::forwardAppearance(bool appearing, bool begin, bool animated) {
    if (auto* c = selectedViewController()) {
        if (begin)
            c->beginAppearance(appearing, animated);
        else
            c->endAppearance(appearing, animated);
    }
}

} // namespace lumivex::ui
