#pragma once

// Texts of what a device probably is, and why: X(accessor, key, english), as in L10n.h.
#define LUMIVEX_TEXTS_EVIDENCE(X) /* end */
