#pragma once

// Texts of guides, FAQ, settings, sharing and the distance unit: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_HELP(X) /* end */
