#include "AppDelegate.h"
#include "AppOptions.h"
#include "AppServices.h"
#include "DesktopSession.h"
#include "SceneDelegate.h"
#include "StartupProbe.h"
#include "StoreProblemAlert.h"

#include "Flows/Watch/WatchController.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Services/Services.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Desktop/LinuxDesktopHandOff.h"
#include "Platform/Desktop/SingleInstance.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/WebEngineSetup.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QApplication>

#include <cstdio>

namespace {
int printAndExit(const lumivex::AppOptions::Exit& exit) {
    const QByteArray text = exit.text.toLocal8Bit();
    std::fprintf(exit.code == 0 ? stdout : stderr, "%s%s", text.constData(), text.endsWith('\n') ? "" : "\n");
    return exit.code;
}

// Without its data folder the app has no settings, pictures or sounds: it says where it
// looked, on the console and in a window, and ends.
int explainMissingData(const QString& folder) {
    using namespace lumivex;
    const QString line = L10n::messagesDataMissing().arg(folder);
    std::fprintf(stderr, "lumivex: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    ui::Window window;
    auto* screen = new ui::ViewController();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto* alert = new ui::AlertController(L10n::messagesDataMissingTitle(), line);
    alert->addAction({L10n::messagesQuit(), ui::AlertActionStyle::cancel, [] { QApplication::exit(1); }});
    screen->present(alert, false);
    QApplication::exec();
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    using namespace lumivex;
    // Options first, without a display: --help works anywhere, and a bad value is refused
    // before any window opens.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    auto parsed = AppOptions::parse(arguments);
    if (auto* exit = std::get_if<AppOptions::Exit>(&parsed)) return printAndExit(*exit);

    prepareWebEngineEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));

    // The composition root, built from the options: every service of the app comes from it.
    Services::Parts parts;
    parts.scheduler = std::make_shared<QtScheduler>();
    Scheduler::install(parts.scheduler);
    parts.productConfig = ProductConfig::sharedPointer();
    std::get<AppOptions>(parsed).apply(parts);
    if (const QString missing = paths::missingResourcesFolder(); !missing.isEmpty()) return explainMissingData(missing);
    // After the check: the window icon comes from the data folder when the theme lacks it.
    DesktopSession::setUpApplication();
    // One app per user and data folder: a second start brings the first one's window forward.
    SingleInstance instance(DesktopSession::appId, paths::dataDir());
    if (!instance.claim(std::get<AppOptions>(parsed).watchTracker)) {
        std::printf("%s\n", L10n::messagesAlreadyRunning().toLocal8Bit().constData());
        return 0;
    }
    DeviceManager::setUnknownNameText([] { return L10n::scannerUnknown(); });
    AppServices services(std::move(parts), std::make_shared<LinuxDesktopHandOff>());
    services.trackerToShowAtStart = std::get<AppOptions>(parsed).watchTracker;
    Services::install(&services);

    ResourceBundle::registerFonts();
    ui::NavigationBar::setTitleAppearance(Fonts::navigationTitle(), Colors::textMain());
    if (ResourceBundle::hasImage(QStringLiteral("NavigationBar/back")))
        ui::NavigationBar::setBackIcon(ResourceBundle::icon(QStringLiteral("NavigationBar/back")));

    // A store file that cannot be used is explained before anything else starts, instead of
    // stopping the app when a screen first reaches for it. A full disk is no reason to stop:
    // the app opens its tabs and says that the history cannot be kept for now.
    if (auto loaded = services.store().loadStore(); !loaded && !loaded.error().is(StoreReason::diskFull)) {
        const int status = StoreProblemAlert::run(loaded.error(), services.store().storePath());
        Services::install(nullptr);
        return status;
    }

    AppDelegate appDelegate(services.productConfig());
    if (!appDelegate.didFinishLaunching()) return 1;
    SceneDelegate scene(services);
    std::unique_ptr<DesktopSession> desktop;
    scene.sceneWillConnect([&](ui::Window& window) {
        desktop = std::make_unique<DesktopSession>(window, services.preferences(), [] { QApplication::quit(); });
        desktop->restorePlacement();
        QObject::connect(&instance, &SingleInstance::activationRequested, desktop.get(),
                         [&desktop](const QString& token) { desktop->bringForward(token); });
        // "Show" on a notification of the background watch starts the app for a tracker.
        QObject::connect(&instance, &SingleInstance::trackerRequested, desktop.get(), [&services](qint64 tracker) {
            if (const auto& show = services.watch().onShowTracker) show(tracker);
        });
    });
    installStartupProbe(scene);
    const int status = app.exec();
    Services::install(nullptr);
    return status;
}
