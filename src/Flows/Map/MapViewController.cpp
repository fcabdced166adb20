#include "MapViewController.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

MapViewController::MapViewController(std::shared_ptr<MapViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::tabBarMap());
}

} // namespace lumivex
