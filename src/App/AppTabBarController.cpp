#include "AppTabBarController.h"

#include "Platform/UI/TabBar.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

void AppTabBarController::viewDidLoad() {
    auto* bar = tabBar();
    bar->backgroundColor = Colors::mainWhite();
    // A deeper blue than the theme's: 6:1 on the selected item's pill.
    bar->tintColor = QColor(0x0B, 0x55, 0xC4);
    // The other items in grey (still 4.5:1 on the bar), so the selected one stands out.
    bar->unselectedItemTintColor = Colors::textGray();
    // One appearance for the bar over scrolled and unscrolled content alike.
    bar->shadowColor = Colors::hexEBEBEB();
    bar->applyAppearance();
}

} // namespace lumivex
