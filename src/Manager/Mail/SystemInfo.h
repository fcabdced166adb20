#pragma once

#include <QString>

namespace lumivex {

// What the support mail says about the machine and the app.
struct SystemInfo {
    QString systemVersion; // "Debian GNU/Linux 12 (bookworm)"
    QString deviceName;    // the machine's model name
    QString appVersion;    // "0.1.0"
    QString buildNumber;   // "1"

    // This machine and this build.
    static SystemInfo current();
};

} // namespace lumivex
