#pragma once

// Texts of the Wi-Fi scan, host details and the history screens: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_WIFI(X) /* end */
