#include "AppTabBarController.h"

#include "Platform/UI/TabBar.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

void AppTabBarController::viewDidLoad() {
    auto* bar = tabBar();
    bar->backgroundColor = Colors::mainWhite();
    bar->tintColor = Colors::mainBlue();
    bar->unselectedItemTintColor = Colors::mainBlue();
    // One appearance for the bar over scrolled and unscrolled content alike.
    bar->shadowColor = Colors::hexEBEBEB();
    bar->applyAppearance();
}

} // namespace lumivex
