#pragma once

// Texts of the camera tab: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_CAMERA(X) /* end */
