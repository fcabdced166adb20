#pragma once

#include "Manager/Mail/MailComposer.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Desktop/DesktopHandOff.h"

#include <memory>

namespace lumivex {

// What the settings, the rating dialog and the help screens hand to the desktop, made once:
// the desktop hand-offs and the support mail. Tests install a recording desktop.
struct HelpServices {
    std::shared_ptr<DesktopHandOff> desktop;
    std::shared_ptr<MailComposer> mailComposer;

    // The app's own: the Linux desktop, the product's support address, this machine.
    static HelpServices& shared();
    static void install(std::shared_ptr<DesktopHandOff> desktop);
};

} // namespace lumivex
