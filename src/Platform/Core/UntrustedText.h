#pragma once

#include <QString>

namespace lumivex {

// Text that other machines chose: radio names, host names, stored names, map descriptions.
// It may carry characters that are invisible or that rewrite what is around them: control
// codes that drive a terminal (ESC sequences, CR/LF that forge lines, NUL that cuts one),
// bidirectional overrides that reorder a line (U+202E), zero-width characters that make two
// names look alike (U+200B). One place decides which those are, for every subsystem.
class UntrustedText {
  public:
    // Whether the character is one of those: a control character, a format character
    // (bidirectional controls, zero-width characters, byte-order mark, tag characters), a
    // line or paragraph separator, an invisible filler, or half a surrogate pair.
    static bool isHidden(char32_t character);

    // The text without any hidden character, for names shown on screens and stored; a tab or
    // line break becomes a space.
    static QString cleaned(const QString& text);

    // The text with every hidden character written out as an escape ("\x1b", "\n",
    // "\u202e") and the backslash doubled, so that printing it to a terminal shows exactly
    // what arrived, on one line, in its own order.
    static QString escapedForTerminal(const QString& text);

    // Where the first character sits that must never reach a protocol line (a header, a
    // request line, a URL): a control character (C0, DEL, C1: CR and LF forge a new line, NUL
    // cuts one) or a line or paragraph separator. -1 when there is none.
    static qsizetype firstLineBreakingControl(const QString& text);
};

} // namespace lumivex
