#pragma once

#include "Coordinatable.h"

#include "Platform/UI/Window.h"

#include <memory>

namespace lumivex {

// Owns the window and, through `coordinator`, the whole coordinator tree.
class SceneDelegate {
  public:
    static inline const QString configurationName = QStringLiteral("Default Configuration");

    void sceneWillConnect();

    std::unique_ptr<ui::Window> window;
    std::shared_ptr<Coordinatable> coordinator;
};

} // namespace lumivex
