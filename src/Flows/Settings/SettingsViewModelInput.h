#pragma once

#include "ContentOption.h"
#include "SettingsSections.h"

#include "Platform/Core/Cancellable.h"
#include "Platform/UI/SceneViewLifecycleEvents.h"

#include <functional>
#include <vector>

namespace lumivex {

class SettingsViewModelInput : public SceneViewLifecycleEvents {
  public:
    // The lists of sections to show, one each time the screen is about to appear.
    [[nodiscard]] virtual AnyCancellable sinkViewState(std::function<void(const std::vector<SettingsSections>&)>) = 0;
    // The text on the right of an entry: the distance unit's title, nothing for the others.
    virtual QString valueText(ContentOption option) const = 0;
    virtual void didSelect(ContentOption option) = 0;
    virtual void doneTapped() = 0;
};

} // namespace lumivex
