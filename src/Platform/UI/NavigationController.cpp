#include "NavigationController.h"

#include "NavigationBar.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivex::ui {

namespace {
// Holds the stack of screens: the whole width on a phone; on a wider window a column of a
// readable width in the middle, unless the screen shown asks for the whole width (a map), or
// for it from a width on (a list with its details beside it, "lumivexSplitWidth").
class ReadableColumn final : public QWidget {
  public:
    explicit ReadableColumn(QWidget* parent) : QWidget(parent) {}
    void setContent(QStackedWidget* content) {
        content_ = content;
        connect(content, &QStackedWidget::currentChanged, this, [this] { place(); });
        place();
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }

  private:
    void place() {
        if (!content_) return;
        QWidget* shown = content_->currentWidget();
        const int splitFrom = shown ? shown->property("lumivexSplitWidth").toInt() : 0;
        const bool whole = shown && (shown->property(NavigationController::fullWidthProperty).toBool() ||
                                     (splitFrom > 0 && width() >= splitFrom));
        const int w = whole ? width() : std::min(width(), NavigationController::readableWidth);
        content_->setGeometry((width() - w) / 2, 0, w, height());
    }
    QStackedWidget* content_ = nullptr;
};
} // namespace

NavigationController::NavigationController(ViewController* rootViewController, QObject* parent)
    : ViewController(parent) {
    if (rootViewController) {
        rootViewController->setParent(this);
        stack_.append(rootViewController);
    }
}

void NavigationController::loadView() {
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new NavigationBar(view);
    auto* holder = new ReadableColumn(view);
    stackWidget_ = new QStackedWidget(holder);
    holder->setContent(stackWidget_);
    column->addWidget(bar_);
    column->addWidget(holder, 1);
    bar_->setVisible(!barHidden_);
    setView(view);
    if (auto* top = topViewController()) show(top);
}

NavigationBar* NavigationController::navigationBar() {
    view();
    return bar_;
}

QList<ViewController*> NavigationController::viewControllers() const {
    QList<ViewController*> list;
    for (const auto& c : stack_)
        if (c) list.append(c);
    return list;
}

ViewController* NavigationController::topViewController() const {
    for (int i = int(stack_.size()) - 1; i >= 0; --i)
        if (stack_[i]) return stack_[i];
    return nullptr;
}

void NavigationController::show(ViewController* controller) {
    if (!stackWidget_ || !controller) return;
    QWidget* v = controller->view();
    if (stackWidget_->indexOf(v) < 0) stackWidget_->addWidget(v);
    stackWidget_->setCurrentWidget(v);
    connect(controller, &ViewController::navigationItemChanged, this, &NavigationController::refreshBar,
            Qt::UniqueConnection);
    refreshBar();
}

void NavigationController::refreshBar() {
    if (!bar_) return;
    auto* top = topViewController();
    if (!top) {
        bar_->setContent({}, {});
        return;
    }
    NavigationBar::Content content;
    auto& item = top->navigationItem();
    content.title = item.title;
    content.titleView = item.titleView;
    content.left = item.leftBarButtonItems;
    content.right = item.rightBarButtonItems;
    const auto list = viewControllers();
    if (list.size() > 1 && !item.hidesBackButton) {
        auto* previous = list[list.size() - 2];
        content.backTitle = previous->navigationItem().backBarButtonItem
                                ? previous->navigationItem().backBarButtonItem->title
                                : previous->navigationItem().title;
    }
    bar_->setContent(content, [this] { popViewController(true); });
}

void NavigationController::transition(ViewController* from, ViewController* to, bool animated) {
    const bool live = isVisible();
    if (live && from) from->beginAppearance(false, animated);
    if (live && to) to->beginAppearance(true, animated);
    show(to);
    if (live && from) from->endAppearance(false, animated);
    if (live && to) to->endAppearance(true, animated);
}

void NavigationController::pushViewController(ViewController* controller, bool animated) {
    if (!controller || stack_.contains(controller)) return;
    auto* from = topViewController();
    controller->setParent(this);
    stack_.append(controller);
    if (isViewLoaded()) transition(from, controller, animated);
}

PoppedViewController NavigationController::popViewController(bool animated) {
    const auto list = viewControllers();
    if (list.size() < 2) return nullptr;
    auto* popped = list.last();
    stack_.removeAll(popped);
    if (isViewLoaded()) {
        transition(popped, topViewController(), animated);
        stackWidget_->removeWidget(popped->view());
    }
    // No longer ours: the stack going away must not free a screen the caller still holds.
    if (popped->isViewLoaded()) popped->view()->setParent(nullptr);
    popped->setParent(nullptr);
    return PoppedViewController(popped);
}

void NavigationController::popToRootViewController(bool animated) {
    while (viewControllers().size() > 1)
        popViewController(animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated) {
    auto* from = topViewController();
    for (auto& old : stack_)
        if (old && !controllers.contains(old.data())) {
            if (stackWidget_ && old->isViewLoaded()) stackWidget_->removeWidget(old->view());
            if (old != from) old->deleteLater();
        }
    stack_.clear();
    for (auto* c : controllers) {
        c->setParent(this);
        stack_.append(c);
    }
    auto* to = topViewController();
    if (isViewLoaded() && to != from) transition(from, to, animated);
    if (from && !controllers.contains(from)) from->deleteLater();
    refreshBar();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    barHidden_ = hidden;
    if (bar_) bar_->setVisible(!hidden);
}

void NavigationController::forwardAppearance(bool appearing, bool begin, bool animated) {
    if (auto* top = topViewController()) {
        if (begin)
            top->beginAppearance(appearing, animated);
        else
            top->endAppearance(appearing, animated);
    }
}

} // namespace lumivex::ui
