#pragma once

#include "MapViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "UI/Screens/SceneViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the map tab.
class MapViewController : public SceneViewController {
    Q_OBJECT
  public:
    explicit MapViewController(std::shared_ptr<MapViewModelInput> viewModel);

    std::shared_ptr<MapViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
