#pragma once

// Texts of the Bluetooth scan, the device finder and the scanner home screen: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_BLUETOOTH(X) /* end */
