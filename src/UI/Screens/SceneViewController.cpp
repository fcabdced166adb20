#include "SceneViewController.h"

#include "UI/Theme/Colors.h"

namespace lumivex {

SceneViewController::SceneViewController(std::shared_ptr<SceneViewLifecycleEvents> lifecycle)
    : lifecycle_(std::move(lifecycle)) {}

void SceneViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (lifecycle_) lifecycle_->viewDidLoad();
}

void SceneViewController::viewWillAppear(bool) {
    if (lifecycle_) lifecycle_->viewWillAppear();
}

} // namespace lumivex
