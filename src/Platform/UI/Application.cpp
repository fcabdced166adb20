#include "Application.h"

#include "Platform/Core/Console.h"
#include "Platform/Desktop/DesktopHandOff.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace lumivex::ui {

namespace {
Application::Opener& customOpener() {
    static Application::Opener o;
    return o;
}
std::function<bool(const QUrl&)>& customCanOpen() {
    static std::function<bool(const QUrl&)> c;
    return c;
}

// The desktop's settings page for a permission: GNOME's and KDE's panels, where present.
QStringList settingsCommand(const QString& permission) {
    if (!QStandardPaths::findExecutable(QStringLiteral("gnome-control-center")).isEmpty()) {
        const QString panel = permission == QLatin1String("bluetooth")  ? QStringLiteral("bluetooth")
                              : permission == QLatin1String("location") ? QStringLiteral("location")
                              : permission == QLatin1String("camera")   ? QStringLiteral("camera")
                                                                        : QString();
        if (!panel.isEmpty()) return {QStringLiteral("gnome-control-center"), panel};
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("systemsettings")).isEmpty()) {
        if (permission == QLatin1String("bluetooth"))
            return {QStringLiteral("systemsettings"), QStringLiteral("kcm_bluetooth")};
    }
    return {};
}
} // namespace

QUrl Application::openSettingsURL(const QString& permission) {
    return QUrl(QStringLiteral("app-settings:") + permission);
}

bool Application::canOpenURL(const QUrl& url) {
    if (customCanOpen()) return customCanOpen()(url);
    if (customOpener()) return true;
    if (url.scheme() == QLatin1String("app-settings")) return !settingsCommand(url.path()).isEmpty();
    return url.isValid() && !url.scheme().isEmpty();
}

void Application::openURL(const QUrl& url, std::function<void(Status)> completion) {
    Status opened;
    if (customOpener()) {
        if (!customOpener()(url))
            opened = Error::make(DesktopHandOffReason::noHandler, QStringLiteral("No program opened the link."),
                                 url.toDisplayString());
    } else if (url.scheme() == QLatin1String("app-settings")) {
        const auto command = settingsCommand(url.path());
        if (command.isEmpty())
            opened = Error::make(DesktopHandOffReason::noHandler,
                                 QStringLiteral("This desktop has no settings page for %1.").arg(url.path()));
        else if (!QProcess::startDetached(command.first(), command.mid(1)))
            opened = Error::make(DesktopHandOffReason::launchFailed,
                                 QStringLiteral("The settings for %1 could not be started.").arg(url.path()),
                                 command.join(u' '));
        if (!opened)
            console::print(QStringLiteral("The settings for %1 cannot be opened on this desktop").arg(url.path()));
    } else if (!QDesktopServices::openUrl(url)) {
        opened = Error::make(DesktopHandOffReason::noHandler, QStringLiteral("No program opened the link."),
                             url.toDisplayString());
    }
    if (completion) completion(std::move(opened));
}

void Application::setOpener(Opener opener, std::function<bool(const QUrl&)> canOpen) {
    customOpener() = std::move(opener);
    customCanOpen() = std::move(canOpen);
}

} // namespace lumivex::ui
