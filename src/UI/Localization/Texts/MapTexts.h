#pragma once

// Texts of the map tab: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_MAP(X) /* end */
