#pragma once

#include "GuideViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the guide tab.
class GuideViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit GuideViewController(std::shared_ptr<GuideViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<GuideViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
