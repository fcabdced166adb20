#pragma once

#include "MapViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the map tab.
class MapViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit MapViewController(std::shared_ptr<MapViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<MapViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
