#pragma once

#include "SettingsViewModelDelegate.h"
#include "SettingsViewModelInput.h"

#include "Platform/Core/Preferences.h"
#include "Platform/Core/Subject.h"

#include <memory>

namespace lumivex {

class SettingsViewModel final : public SettingsViewModelInput {
  public:
    SettingsViewModel(std::shared_ptr<PassthroughSubject<std::vector<SettingsSections>>> viewStateSubject,
                      std::vector<SettingsSections> sections, std::weak_ptr<SettingsViewModelDelegate> delegate,
                      Preferences& preferences);

    AnyCancellable sinkViewState(std::function<void(const std::vector<SettingsSections>&)> receiver) override;
    QString valueText(ContentOption option) const override;
    void didSelect(ContentOption option) override;
    void doneTapped() override;
    void viewWillAppear() override;

    std::shared_ptr<PassthroughSubject<std::vector<SettingsSections>>> viewStateSubject;
    std::vector<SettingsSections> sections;
    std::weak_ptr<SettingsViewModelDelegate> delegate;

  private:
    Preferences& preferences_;
};

} // namespace lumivex
