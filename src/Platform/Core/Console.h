#pragma once

#include <QString>

#include <functional>
#include <string_view>

namespace lumivex::console {

// The developer console: one line per call on standard error. Safe from any thread.
void print(const QString& line);
inline void print(std::string_view line) {
    print(QString::fromUtf8(line.data(), qsizetype(line.size())));
}
inline void print(const char* line) {
    print(QString::fromUtf8(line));
}

// Replaces where lines go (tests capture them); an empty sink restores standard error.
using Sink = std::function<void(const QString&)>;
void setSink(Sink sink);

} // namespace lumivex::console
