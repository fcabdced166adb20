#include "SceneDelegate.h"

#include "AppCoordinator.h"

namespace lumivex {

void SceneDelegate::sceneWillConnect(const std::function<void(ui::Window&)>& prepareWindow) {
    window = std::make_unique<ui::Window>();
    if (prepareWindow) prepareWindow(*window);
    auto app = std::make_shared<AppCoordinator>(window.get(), new ui::NavigationController(), new AppTabBarController(),
                                                CoordinatorFactory{&services}, services);
    coordinator = app;
    coordinator->start();
}

} // namespace lumivex
