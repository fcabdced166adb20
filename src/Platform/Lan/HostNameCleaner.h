#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumivex {

// Names come from other machines and can hold anything; the screens only take text that is
// valid, printable and short.
class HostNameCleaner {
  public:
    static constexpr int maximumLength = 63;
    // Decodes UTF-8 (dropping invalid bytes), removes control, bidirectional and zero-width
    // characters (UntrustedText) and the trailing root dot, trims, and cuts to 63
    // characters. nullopt when nothing is left.
    static std::optional<QString> clean(const QByteArray& raw);
};

} // namespace lumivex
