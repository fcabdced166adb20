#pragma once

#include "CameraViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the camera tab.
class CameraViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<CameraViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
