#include "AlertManager.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/UI/Application.h"
#include "UI/Localization/L10n.h"

namespace lumivex {

using ui::AlertAction;
using ui::AlertActionStyle;
using ui::AlertController;

AlertManager& AlertManager::shared() {
    static AlertManager instance;
    return instance;
}

void AlertManager::openSettings(SettingsOpening how, const QString& permission) {
    const QUrl url = ui::Application::openSettingsURL(permission);
    if (!url.isValid()) return;
    switch (how) {
    case SettingsOpening::plain:
        ui::Application::openURL(url);
        break;
    case SettingsOpening::guarded:
        if (ui::Application::canOpenURL(url))
            ui::Application::openURL(url);
        else
            console::print("Cannot open settings URL");
        break;
    case SettingsOpening::withCompletion:
        ui::Application::openURL(url, [](const Status&) {});
        break;
    }
}

void AlertManager::build(QPointer<ui::ViewController> screen, std::function<AlertController*()> make,
                         bool requireOnScreen) {
    Scheduler::main().onMain([screen, make = std::move(make), requireOnScreen] {
        if (!screen) return;
        if (requireOnScreen && !screen->isViewInWindow()) {
            console::print("Controller is not on screen.");
            return;
        }
        QPointer<AlertController> alert = make();
        Scheduler::main().post([screen, alert] {
            if (!alert) return;
            // The platform refuses to present over a screen that is gone or off screen.
            if (!screen || !screen->window()) {
                alert->deleteLater();
                return;
            }
            screen->present(alert, true);
        });
    });
}

void AlertManager::showBluetoothAlert(ui::ViewController* screen) {
    QPointer<ui::ViewController> weak(screen);
    build(
        weak,
        [weak] {
            auto* alert = new AlertController(L10n::alertBluetoothTitle(), L10n::alertBluetoothSubtitle());
            alert->addAction({L10n::alertSetting(), AlertActionStyle::defaultStyle,
                              [] { openSettings(SettingsOpening::plain, QStringLiteral("bluetooth")); }});
            alert->addAction({L10n::alertCancel(), AlertActionStyle::defaultStyle,
                              [weak] {
                                  if (weak) weak->dismiss(true);
                              },
                              true});
            return alert;
        },
        false);
}

void AlertManager::showLocationAlert(ui::ViewController* screen) {
    QPointer<ui::ViewController> weak(screen);
    build(
        weak,
        [weak] {
            // A "Settings" button only where this desktop has location settings to open;
            // elsewhere the alert says how positioning is allowed.
            if (!ui::Application::canOpenURL(ui::Application::openSettingsURL(QStringLiteral("location")))) {
                auto* alert = new AlertController(L10n::alertLocationTitle(), L10n::alertLocationHowTo());
                alert->addAction({L10n::alertOk(), AlertActionStyle::cancel, {}});
                return alert;
            }
            auto* alert = new AlertController(L10n::alertLocationTitle(), L10n::alertLocationSubtitle());
            alert->addAction({L10n::alertSetting(), AlertActionStyle::defaultStyle,
                              [] { openSettings(SettingsOpening::guarded, QStringLiteral("location")); }});
            alert->addAction({L10n::alertCancel(), AlertActionStyle::cancel, {}});
            if (weak && weak->isViewLoaded()) alert->popoverAnchor = weak->view()->rect().center();
            alert->popoverHasArrow = false;
            return alert;
        },
        true);
}

void AlertManager::showCameraAlert(ui::ViewController* screen) {
    build(
        QPointer<ui::ViewController>(screen),
        [] {
            auto* alert = new AlertController(L10n::alertCamera(), L10n::alertCameraSubtitle());
            alert->addAction({L10n::alertCancel(), AlertActionStyle::defaultStyle, {}, true});
            alert->addAction({L10n::actionSetting(), AlertActionStyle::cancel,
                              [] { openSettings(SettingsOpening::withCompletion, QStringLiteral("camera")); }});
            return alert;
        },
        false);
}

void AlertManager::showDoneAlert(ui::ViewController* screen) {
    build(
        QPointer<ui::ViewController>(screen),
        [] {
            // The emoji need a colour emoji font (a dependency of the package); the words
            // say it in the user's language wherever they cannot be drawn.
            auto* alert = new AlertController(QStringLiteral("🙂👍"), L10n::alertFound());
            alert->addAction({L10n::alertOk(), AlertActionStyle::cancel, {}});
            return alert;
        },
        false);
}

} // namespace lumivex
