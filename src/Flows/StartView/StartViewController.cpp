#include "StartViewController.h"

#include "Platform/Resources/ResourceBundle.h"

namespace lumivex {

StartViewController::StartViewController(std::shared_ptr<StartViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    animationView = new ui::AnimationView(ResourceBundle::animationPath(QStringLiteral("loading")).value_or(QString()));
    animationView->setObjectName(QStringLiteral("loadingAnimation"));
    animationView->loopMode = ui::LottieLoopMode::loop;
    animationView->animationSpeed = 1.0;
    animationView->play();
}

StartViewController::~StartViewController() {
    // Made with the screen but only parented once the view loads.
    if (animationView && !animationView->parent()) delete animationView.data();
}

void StartViewController::viewDidLoad() {
    SceneViewController::viewDidLoad();
    animationView->setParent(view());
    animationView->show();
}

void StartViewController::viewDidLayoutSubviews() {
    if (!animationView || !isViewLoaded()) return;
    const QSize size(200, 200);
    animationView->setGeometry(
        QRect(QPoint((view()->width() - size.width()) / 2, (view()->height() - size.height()) / 2), size));
}

void StartViewController::viewDidDisappear(bool) {
    if (animationView) animationView->stop();
}

} // namespace lumivex
