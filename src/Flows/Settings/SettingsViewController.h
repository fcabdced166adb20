#pragma once

#include "SettingsViewModelInput.h"

#include "UI/Screens/SceneViewController.h"

#include <memory>

namespace lumivex {

// The settings screen, presented over the tab that opened it.
class SettingsViewController final : public SceneViewController {
    Q_OBJECT
  public:
    explicit SettingsViewController(std::shared_ptr<SettingsViewModelInput> viewModel);
    void viewDidLoad() override;

    std::shared_ptr<SettingsViewModelInput> viewModel;
};

} // namespace lumivex
