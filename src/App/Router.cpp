#include "Router.h"

namespace lumivex {

namespace {
ui::BarButtonItem blankBackItem() {
    return ui::BarButtonItem::withTitle(QStringLiteral(" "));
}
} // namespace

namespace {
// A screen that is not shown and that nobody owns is freed, as it would be by reference counting.
void discard(ui::ViewController* screen) {
    if (screen && !screen->parent()) screen->deleteLater();
}
} // namespace

void Router::push(ui::ViewController* screen, bool animated) {
    if (!screen) return;
    if (!rootController || qobject_cast<ui::NavigationController*>(screen)) return discard(screen);
    if (auto* top = rootController->topViewController()) top->navigationItem().backBarButtonItem = blankBackItem();
    screen->navigationItem().backBarButtonItem = blankBackItem();
    rootController->pushViewController(screen, animated);
}

void Router::present(ui::ViewController* screen) {
    if (rootController)
        rootController->present(screen, true);
    else
        discard(screen);
}

ui::PoppedViewController Router::pop() {
    if (!rootController) return nullptr;
    return rootController->popViewController(false);
}

void Router::dismiss() {
    if (rootController) rootController->dismiss(true);
}

} // namespace lumivex
