#pragma once

#include "Platform/UI/NavigationController.h"

#include <QPointer>

namespace lumivex {

// Shows screens on one navigation stack.
class Router {
  public:
    explicit Router(ui::NavigationController* rootController) : rootController(rootController) {}

    // Pushes with an empty back title on both the current top screen and the new one, so
    // the following screen's back button shows no text. Navigation controllers are not
    // pushed; without a stack nothing happens.
    void push(ui::ViewController* screen, bool animated);
    void present(ui::ViewController* screen);
    // Takes the top screen off without animation; dropping the result frees it.
    ui::PoppedViewController pop();
    void dismiss();

    QPointer<ui::NavigationController> rootController;
};

} // namespace lumivex
