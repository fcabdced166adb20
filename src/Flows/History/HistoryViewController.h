#pragma once

#include "HistoryViewModelInput.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The first screen of the history tab.
class HistoryViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit HistoryViewController(std::shared_ptr<HistoryViewModelInput> viewModel);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<HistoryViewModelInput> viewModel;
    CancelBag cancelBag;
};

} // namespace lumivex
