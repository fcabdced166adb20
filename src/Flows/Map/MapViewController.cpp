#include "MapViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

MapViewController::MapViewController(std::shared_ptr<MapViewModelInput> viewModel) : viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarMap());
}

void MapViewController::viewDidLoad() {
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    if (viewModel) viewModel->viewDidLoad();
}

void MapViewController::viewWillAppear(bool) {
    if (viewModel) viewModel->viewWillAppear();
}

} // namespace lumivex
