#include "DesktopSession.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Preferences.h"
#include "Platform/UI/Window.h"

#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace lumivex {

void DesktopSession::setUpApplication() {
    QGuiApplication::setDesktopFileName(appId);
    // The icon theme has the installed icon; the resources folder has the same one wherever
    // the app runs from.
    QApplication::setWindowIcon(
        QIcon::fromTheme(appId, QIcon(paths::resource(QStringLiteral("icons/%1.svg").arg(appId)))));
}

DesktopSession::DesktopSession(ui::Window& window, Preferences& preferences, std::function<void()> quit)
    : window_(window), preferences_(preferences), quit_(std::move(quit)) {
    // Ctrl+Q on GNOME and KDE alike, and whatever else the platform's theme calls Quit.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q))) keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window_.widget());
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            savePlacement();
            if (quit_) quit_();
        });
    }
    // Closing the window ends the app through the application object.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &DesktopSession::savePlacement);
}

void DesktopSession::restorePlacement() {
    const auto saved = preferences_.string(placementKey);
    if (!saved) return fitFirstWindow();
    // Qt moves a place that no screen shows any more back onto one, and shrinks a size the
    // screen cannot hold; the window's minimum size holds too.
    if (!window_.widget()->restoreGeometry(QByteArray::fromBase64(saved->toLatin1()))) fitFirstWindow();
}

void DesktopSession::fitFirstWindow() {
    QWidget* widget = window_.widget();
    QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The phone's size where the screen has room for it; else as tall as the screen allows,
    // leaving room for the frame and title bar the desktop puts around the window.
    const QRect available = screen->availableGeometry();
    const QSize room(available.width() - frameAllowance.width(), available.height() - frameAllowance.height());
    const QSize size = widget->size().boundedTo(room).expandedTo(widget->minimumSize());
    widget->resize(size);
    widget->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + std::max(0, (available.height() - size.height() - frameAllowance.height()) / 2));
}

void DesktopSession::savePlacement() {
    QWidget* widget = window_.widget();
    if (!widget->isVisible() && !widget->testAttribute(Qt::WA_WState_Created)) return;
    preferences_.set(placementKey, QString::fromLatin1(widget->saveGeometry().toBase64()));
}

void DesktopSession::bringForward(const QString& activationToken) {
    // Wayland lets a window come forward with the token of the start that asked for it.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
    QWidget* widget = window_.widget();
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

} // namespace lumivex
