#pragma once

// What assistive technology calls the controls that show only a picture: X(accessor, key,
// english), as in L10n.h. Each names what the control does.
// clang-format off
#define LUMIVEX_TEXTS_ACCESSIBILITY(X) \
    X(accessibilitySettings, "accessibility.settings", "Settings") \
    X(accessibilityFaq, "accessibility.faq", "FAQ") \
    X(accessibilityBack, "accessibility.back", "Back") \
    X(accessibilityFavorite, "accessibility.favorite", "Favorite") \
    X(accessibilitySound, "accessibility.sound", "Sound") \
    X(accessibilityDelete, "accessibility.delete", "Delete") \
    X(accessibilityClose, "accessibility.close", "Close") \
    X(accessibilityFlashlight, "accessibility.flashlight", "Flashlight") \
    X(accessibilityRed, "accessibility.red", "Red") \
    X(accessibilityGreen, "accessibility.green", "Green") \
    X(accessibilityBlue, "accessibility.blue", "Blue") \
    X(accessibilityBlack, "accessibility.black", "Black")
// clang-format on
