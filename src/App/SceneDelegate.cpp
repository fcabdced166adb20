#include "SceneDelegate.h"

#include "AppCoordinator.h"

namespace lumivex {

void SceneDelegate::sceneWillConnect() {
    window = std::make_unique<ui::Window>();
    auto app = std::make_shared<AppCoordinator>(window.get(), new ui::NavigationController(), new AppTabBarController(),
                                                CoordinatorFactory{&services}, services);
    coordinator = app;
    coordinator->start();
}

} // namespace lumivex
