#pragma once

// Texts of the camera tab: X(accessor, key, english), as in L10n.h.
// clang-format off
#define LUMIVEX_TEXTS_CAMERA(X) \
    /* The switch that marks glints and infrared dots in the picture */ \
    X(cameraMarkGlints, "camera.markGlints", "Mark glints") \
    /* Shown in the picture when there is nothing to show */ \
    X(cameraNoCamera, "camera.noCamera", "This computer has no camera connected") \
    /* The light button, where the camera has no light of its own */ \
    X(cameraNoTorch, "camera.noTorch", "This camera has no light") \
    X(cameraFileUnreadable, "camera.fileUnreadable", "The camera file cannot be read") \
    /* end */
// clang-format on
