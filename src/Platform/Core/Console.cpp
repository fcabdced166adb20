#include "Console.h"

#include <cstdio>
#include <mutex>

namespace lumivex::console {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
Sink& sink() {
    static Sink s;
    return s;
}
} // namespace

void print(const QString& line) {
    QString oneLine = line;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::lock_guard guard(lock());
    if (sink()) {
        sink()(oneLine);
        return;
    }
    const QByteArray bytes = oneLine.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void setSink(Sink s) {
    std::lock_guard guard(lock());
    sink() = std::move(s);
}

} // namespace lumivex::console
