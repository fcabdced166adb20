#include "AppDelegate.h"
#include "SceneDelegate.h"
#include "StartupProbe.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Services/Services.h"
#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/QtScheduler.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Location/LocationService.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/NavigationBar.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    using namespace lumivex;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVEX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Find hidden cameras and concealed electronics in a room."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Override a product setting."),
                              QStringLiteral("key=value"));
    QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("Show the app in this language."),
                                QStringLiteral("code"));
    parser.addOption(config);
    parser.addOption(language);
    // Options of the scanners' sources are read by the parts that use them.
    parser.addOption({QStringLiteral("camera"), QStringLiteral("Camera source: a video file or \"pattern\"."),
                      QStringLiteral("source")});
    parser.addOption({QStringLiteral("radio"), QStringLiteral("Bluetooth radio: \"bluez\" or \"sim:FILE\"."),
                      QStringLiteral("radio")});
    parser.addOption(
        {QStringLiteral("position"), QStringLiteral("A fixed position: LAT,LON."), QStringLiteral("lat,lon")});
    parser.addOption({QStringLiteral("tiles"),
                      QStringLiteral("Map tiles: \"network\" (the tile server of the product settings) or "
                                     "\"mbtiles:FILE\" (an offline map)."),
                      QStringLiteral("source")});
    parser.process(app);

    // The composition root, built from the options: every service of the app comes from it.
    Services::Parts parts;
    parts.scheduler = std::make_shared<QtScheduler>();
    Scheduler::install(parts.scheduler);
    parts.productConfig = ProductConfig::sharedPointer();
    for (const auto& assignment : parser.values(config))
        parts.productConfig->setFromAssignment(assignment);
    if (parser.isSet(QStringLiteral("camera"))) parts.camera = parser.value(QStringLiteral("camera"));
    if (parser.isSet(QStringLiteral("tiles")))
        parts.productConfig->set(QStringLiteral("tiles"), parser.value(QStringLiteral("tiles")));
    if (parser.isSet(QStringLiteral("radio"))) {
        const QString radio = parser.value(QStringLiteral("radio"));
        parts.radio = [radio](CentralManagerDelegate& delegate) { return CentralManager::create(delegate, radio); };
    }
    if (parser.isSet(QStringLiteral("position"))) {
        if (const auto position = LocationService::parsePosition(parser.value(QStringLiteral("position"))))
            parts.location = std::make_shared<FixedLocationService>(position);
        else
            console::print(QStringLiteral("The position \"%1\" is not LAT,LON in degrees; ignored")
                               .arg(parser.value(QStringLiteral("position"))));
    }
    DeviceManager::setUnknownNameText([] { return L10n::scannerUnknown(); });
    if (parser.isSet(language)) Catalogue::setLanguage(parser.value(language));
    Services services(std::move(parts));
    Services::install(&services);

    ResourceBundle::registerFonts();
    ui::NavigationBar::setTitleAppearance(Fonts::navigationTitle(), Colors::textMain());
    if (ResourceBundle::hasImage(QStringLiteral("NavigationBar/back")))
        ui::NavigationBar::setBackIcon(ResourceBundle::icon(QStringLiteral("NavigationBar/back")));

    AppDelegate appDelegate(services.productConfig());
    if (!appDelegate.didFinishLaunching()) return 1;
    SceneDelegate scene(services);
    scene.sceneWillConnect();
    installStartupProbe(scene);
    const int status = app.exec();
    Services::install(nullptr);
    return status;
}
