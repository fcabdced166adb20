#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

namespace lumivex {

class Preferences;
namespace ui {
class Window;
}

// What makes the app behave as a program of the desktop, around the scene's window: the
// application's ID and icon match its desktop entry (so the shell groups the window under
// its launcher), Ctrl+Q quits, the window's size and place are kept between runs, and a
// later start of the app brings this window forward (SingleInstance sends it).
class DesktopSession final : public QObject {
    Q_OBJECT
  public:
    // The desktop entry's name (app.lumivex.Lumivex.desktop), from the product's own domain.
    static inline const QString appId = QStringLiteral("app.lumivex.Lumivex");
    // The window's size and place, as QWidget::saveGeometry gives it, in base64.
    static inline const QString placementKey = QStringLiteral("windowGeometry");

    // Sets the application's desktop file name and window icon; once, after the application
    // object exists.
    static void setUpApplication();

    // `quit` ends the app (QApplication::quit in the app, a counter in tests); the placement
    // is saved before it runs and when the application is about to quit anyway.
    DesktopSession(ui::Window& window, Preferences& preferences, std::function<void()> quit);

    // Puts the window where it was when the app last ended; call before it is first shown.
    // The first time, the window gets the phone's size as far as the screen holds it, and
    // is centred on it.
    void restorePlacement();
    // What the desktop's frame and title bar take around the window, at most.
    static constexpr QSize frameAllowance{16, 48};
    void savePlacement();
    // Shows the window over the others, also when it was minimised.
    void bringForward(const QString& activationToken = {});

  private:
    void fitFirstWindow();
    ui::Window& window_;
    Preferences& preferences_;
    std::function<void()> quit_;
};

} // namespace lumivex
