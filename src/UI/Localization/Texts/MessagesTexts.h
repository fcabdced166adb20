#pragma once

// Texts of errors and notices of every subsystem, on screens and on the command line: X(accessor, key, english), as in
// L10n.h.
#define LUMIVEX_TEXTS_MESSAGES(X) /* end */
