#pragma once

#include "SettingsViewModelInput.h"

#include "Platform/UI/ViewController.h"

#include <memory>

namespace lumivex {

// The settings screen, presented over the tab that opened it.
class SettingsViewController final : public ui::ViewController {
    Q_OBJECT
public:
    explicit SettingsViewController(std::shared_ptr<SettingsViewModelInput> viewModel);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<SettingsViewModelInput> viewModel;
};

} // namespace lumivex
