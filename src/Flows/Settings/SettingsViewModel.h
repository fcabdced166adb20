#pragma once

#include "SettingsViewModelDelegate.h"
#include "SettingsViewModelInput.h"

#include "Platform/Core/Subject.h"

#include <QStringList>
#include <memory>

namespace lumivex {

class SettingsViewModel final : public SettingsViewModelInput {
  public:
    SettingsViewModel(std::shared_ptr<PassthroughSubject<QStringList>> viewStateSubject,
                      std::weak_ptr<SettingsViewModelDelegate> delegate)
        : viewStateSubject(std::move(viewStateSubject)), delegate(std::move(delegate)) {}

    void doneTapped() override {
        if (auto d = delegate.lock()) d->closeSettings();
    }

    std::shared_ptr<PassthroughSubject<QStringList>> viewStateSubject;
    std::weak_ptr<SettingsViewModelDelegate> delegate;
};

} // namespace lumivex
