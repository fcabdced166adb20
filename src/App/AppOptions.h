#pragma once

#include "Manager/Services/Services.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace lumivex {

// The app's command-line options, read before any window or display is needed, so that
// --help, --version and a refused value work without a display. A value that cannot work
// is refused with one line and exit code 2, as lumivex-scan does.
struct AppOptions {
    QStringList configAssignments;      // --config key=value, in order
    std::optional<QString> camera;      // --camera: "pattern[:options]" or a video file
    std::optional<QString> radio;       // --radio: "bluez" or "sim:FILE"
    std::optional<QString> language;    // --lang: a language code
    std::optional<QString> position;    // --position: "LAT,LON"
    std::optional<QString> tiles;       // --tiles: "network" or "mbtiles:FILE"
    std::optional<qint64> watchTracker; // --watch-tracker: the alert screen to open at start

    // Instead of starting: print `text` (standard output for code 0, else standard error)
    // and end with `code`.
    struct Exit {
        int code = 0;
        QString text;
    };

    // `arguments` as the process got them, the program's name first.
    static std::variant<AppOptions, Exit> parse(const QStringList& arguments);

    // Puts the checked options into the composition root's parts (whose product settings
    // must be set). Called once the application object exists: the product settings are
    // found next to the installed program.
    void apply(Services::Parts& parts) const;

    static QString helpText();
};

} // namespace lumivex
