#pragma once

#include "Platform/Core/Result.h"

#include <QString>

#include <functional>

namespace lumivex {

namespace ui {
class AlertController;
class Window;
} // namespace ui

// The store cannot be opened at start: the user is told which file and what to do, in an
// alert in their language, before the app stops. The file is left as it is.
class StoreProblemAlert {
  public:
    // Puts a blank screen on the window and presents the alert over it; `quit` runs when the
    // user closes it.
    static ui::AlertController* present(ui::Window& window, const Error& error, const QString& storePath,
                                        std::function<void()> quit);
    // Shows the alert in a window of its own until the user closes it, writes the store's
    // stop line to the console, and returns the process's exit code.
    static int run(const Error& error, const QString& storePath);
};

} // namespace lumivex
