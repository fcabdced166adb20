#pragma once

// What the fuzz targets share: a check that stops the run (and so shows up as a crash with
// its input), and a console that stays quiet, since a target is called millions of times.

#include "Platform/Core/Console.h"

#include <QString>

#include <cstdlib>

namespace lumivex::fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

inline void quietConsole() {
    static const bool done = [] {
        console::setSink([](const QString&) {});
        return true;
    }();
    (void)done;
}

} // namespace lumivex::fuzz
