#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivex {

// The application's read-only resources, found by name below paths::resourcesDir():
// vector images ("TabBar/scanActive" -> images/TabBar/scanActive.svg), Lottie animations
// ("loading" -> animations/loading.json) and fonts. The string tables belong to the text
// catalogue (UI/Localization/StringTables.h).
// Nothing here fails loudly: a missing or broken resource is an empty result, so a screen
// shows no picture rather than stopping.
class ResourceBundle {
  public:
    // The file behind an image asset name, or an empty string when there is none.
    static QString imagePath(const QString& name);
    static bool hasImage(const QString& name);

    // A resolution-independent icon: rendered from the vector source at whatever size and
    // device pixel ratio it is drawn at. Null when the asset is missing or unreadable.
    static QIcon icon(const QString& name);
    // Normal image for the Off state, selected image for the On state (a checked button).
    // When the selected image is missing the normal one serves both states.
    static QIcon icon(const QString& normalName, const QString& selectedName);

    // The image rendered for `points` device-independent pixels at `devicePixelRatio`
    // (0: the application's ratio). The pixmap carries that ratio. Null when missing.
    static QPixmap pixmap(const QString& name, const QSize& points, qreal devicePixelRatio = 0);
    // The image rendered to exactly `pixels`, transparent background. Null when missing.
    static QImage image(const QString& name, const QSize& pixels);
    // The artwork's own size in points, or an invalid size when the asset is missing.
    static QSize intrinsicSize(const QString& name);

    // The Lottie file for an animation name, when it exists.
    static std::optional<QString> animationPath(const QString& name);
    // The file of a sound by name and type ("findSound", "mp3" -> sounds/findSound.mp3).
    static std::optional<QString> soundPath(const QString& name, const QString& type);

    // Makes the app's font files available to QFontDatabase: every .ttf/.otf below the
    // resources' fonts folder, and the Inter faces from the system that stand in for the
    // named faces. Safe to call many times; only the first call does the work. Returns the
    // families that were registered by the first call.
    static QStringList registerFonts();

    // A document such as a guide page ("10", "pdf") in a language ("de"), falling back to the
    // development language's. Documents built with the app live in its Qt resources
    // (":/lumivex/documents/<language>/"); a "documents/<language>" folder in the resources
    // folder wins, so an edited document can be tried without a rebuild. Empty when none.
    static QString documentPath(const QString& name, const QString& type, const QString& language);

  private:
    static QByteArray svgData(const QString& name);
    // Larger than any picture the app ships by far; a file beyond it is not drawn.
    static constexpr qint64 maxImageBytes = 16 << 20;
};

} // namespace lumivex
