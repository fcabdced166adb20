#include "ButtonKind.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

ButtonKindStyle styleFor(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::back:
        return {QStringLiteral("NavigationBar/back"), {}, {25, 25}, L10n::accessibilityBack()};
    case ButtonKind::favorite:
        return {QStringLiteral("NavigationBar/favoriteNoSelected"),
                QStringLiteral("NavigationBar/favoriteSelected"),
                {25, 25},
                L10n::accessibilityFavorite()};
    case ButtonKind::settings:
        return {QStringLiteral("NavigationBar/settings"), {}, {25, 25}, L10n::accessibilitySettings()};
    case ButtonKind::flash:
        return {QStringLiteral("Camera/flash"),
                QStringLiteral("Camera/flashSelected"),
                {25, 25},
                L10n::accessibilityFlashlight()};
    case ButtonKind::scanMode:
        return {QStringLiteral("NavigationBar/wifi"),
                QStringLiteral("NavigationBar/bluetooth"),
                {51, 31},
                L10n::scannerBluetoothMode()};
    case ButtonKind::sound:
        return {QStringLiteral("Scanner/volume"),
                QStringLiteral("Scanner/volumePlay"),
                {40, 40},
                L10n::accessibilitySound()};
    case ButtonKind::faq:
        return {QStringLiteral("NavigationBar/faq"), {}, {25, 25}, L10n::accessibilityFaq()};
    }
    return {};
}

} // namespace lumivex
