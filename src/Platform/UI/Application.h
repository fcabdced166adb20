#pragma once

#include "Platform/Core/Result.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace lumivex::ui {

// What the app asks of the desktop: opening links and the settings page of a permission.
class Application {
  public:
    // The address of the app's page in the system settings, with the permission it is about
    // ("app-settings:bluetooth", "app-settings:location", "app-settings:camera").
    static QUrl openSettingsURL(const QString& permission = {});

    static bool canOpenURL(const QUrl& url);
    // `completion` learns whether a program took the URL: success, or why not (a
    // DesktopHandOffReason: noHandler, launchFailed).
    static void openURL(const QUrl& url, std::function<void(Status)> completion = {});

    // Replaces how URLs are opened (tests record them). An empty opener restores the default.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener, std::function<bool(const QUrl&)> canOpen = {});
};

} // namespace lumivex::ui
