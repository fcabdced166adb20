#pragma once

#include "Coordinatable.h"

#include "Platform/UI/Window.h"

#include <functional>
#include <memory>

namespace lumivex {

class AppServices;

// Owns the window and, through `coordinator`, the whole coordinator tree, built on the
// services of the composition root.
class SceneDelegate {
  public:
    static inline const QString configurationName = QStringLiteral("Default Configuration");

    explicit SceneDelegate(AppServices& services) : services(services) {}

    // `prepareWindow` runs once the window exists and before anything is shown on it.
    void sceneWillConnect(const std::function<void(ui::Window&)>& prepareWindow = {});

    AppServices& services;
    std::unique_ptr<ui::Window> window;
    std::shared_ptr<Coordinatable> coordinator;
};

} // namespace lumivex
