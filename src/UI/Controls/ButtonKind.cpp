#include "ButtonKind.h"

namespace lumivex {

ButtonKindStyle styleFor(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::back:
        return {QStringLiteral("NavigationBar/back"), {}, {25, 25}, QStringLiteral("Back")};
    case ButtonKind::favorite:
        return {QStringLiteral("NavigationBar/favoriteNoSelected"),
                QStringLiteral("NavigationBar/favoriteSelected"),
                {25, 25},
                QStringLiteral("Favorite")};
    case ButtonKind::settings:
        return {QStringLiteral("NavigationBar/settings"), {}, {25, 25}, QStringLiteral("Settings")};
    case ButtonKind::flash:
        return {QStringLiteral("Camera/flash"),
                QStringLiteral("Camera/flashSelected"),
                {25, 25},
                QStringLiteral("Flashlight")};
    case ButtonKind::scanMode:
        return {QStringLiteral("NavigationBar/wifi"),
                QStringLiteral("NavigationBar/bluetooth"),
                {51, 31},
                QStringLiteral("Bluetooth scan")};
    case ButtonKind::sound:
        return {QStringLiteral("Scanner/volume"),
                QStringLiteral("Scanner/volumePlay"),
                {40, 40},
                QStringLiteral("Play sound")};
    case ButtonKind::faq:
        return {QStringLiteral("NavigationBar/faq"), {}, {25, 25}, QStringLiteral("FAQ")};
    }
    return {};
}

} // namespace lumivex
