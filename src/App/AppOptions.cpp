#include "AppOptions.h"

#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Camera/TestPatternSource.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Location/LocationService.h"
#include "UI/Localization/Catalogue.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace lumivex {

namespace {

const QString program = QStringLiteral("lumivex");

AppOptions::Exit refuse(const QString& why) {
    return {2, program + QStringLiteral(": ") + why};
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version.")};
    QCommandLineOption config{QStringLiteral("config"), QStringLiteral("Override a product setting."),
                              QStringLiteral("key=value")};
    QCommandLineOption language{QStringLiteral("lang"), QStringLiteral("Show the app in this language."),
                                QStringLiteral("code")};
    QCommandLineOption camera{QStringLiteral("camera"),
                              QStringLiteral("Camera source: a video file or \"pattern[:options]\"."),
                              QStringLiteral("source")};
    QCommandLineOption radio{QStringLiteral("radio"), QStringLiteral("Bluetooth radio: \"bluez\" or \"sim:FILE\"."),
                             QStringLiteral("radio")};
    QCommandLineOption position{QStringLiteral("position"), QStringLiteral("A fixed position: LAT,LON."),
                                QStringLiteral("lat,lon")};

    QCommandLineOption tiles{QStringLiteral("tiles"),
                             QStringLiteral("Map tiles: \"network\" (the tile server of the product settings) or "
                                            "\"mbtiles:FILE\" (an offline map)."),
                             QStringLiteral("source")};

    QCommandLineOption watchTracker{QStringLiteral("watch-tracker"),
                                    QStringLiteral("Open the alert of a tracker that travels with you (its number)."),
                                    QStringLiteral("number")};

    const QList<QCommandLineOption> all{help, version, config, language, camera, radio, position, tiles, watchTracker};

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions(all);
        // Qt's own options ("-platform offscreen", "-style fusion") are taken by the
        // application object; they pass here unchecked.
        for (const char* name :
             {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
              "qwindowicon", "style", "stylesheet", "session", "display", "geometry", "qmljsdebugger"})
            parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
        for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
            parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }
};

} // namespace

QString AppOptions::helpText() {
    Parser p;
    QString text = QStringLiteral("Usage: lumivex [options]\nFind hidden cameras and concealed electronics in a "
                                  "room.\n\nOptions:\n");
    for (const QCommandLineOption& option : p.all) {
        QString names;
        for (const QString& name : option.names())
            names += (names.isEmpty() ? QString() : QStringLiteral(", ")) +
                     (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        if (!option.valueName().isEmpty()) names += QStringLiteral(" <%1>").arg(option.valueName());
        text += QStringLiteral("  %1  %2\n").arg(names, -26).arg(option.description());
    }
    return text + QStringLiteral("\nLanguages: %1\n").arg(Catalogue::shippedLanguages().join(QStringLiteral(", ")));
}

std::variant<AppOptions, AppOptions::Exit> AppOptions::parse(const QStringList& arguments) {
    Parser p;
    if (!p.parser.parse(arguments.isEmpty() ? QStringList{program} : arguments))
        return refuse(p.parser.errorText() + QStringLiteral(" Try --help."));
    if (p.parser.isSet(p.help)) return Exit{0, helpText()};
    if (p.parser.isSet(p.version)) return Exit{0, QStringLiteral("lumivex %1").arg(QStringLiteral(LUMIVEX_VERSION))};
    if (!p.parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected \"%1\". Try --help.").arg(p.parser.positionalArguments().first()));

    AppOptions options;
    for (const QString& assignment : p.parser.values(p.config)) {
        if (const Status usable = ProductConfig::checkAssignment(assignment); !usable)
            return refuse(usable.error().message);
        options.configAssignments << assignment;
    }
    if (p.parser.isSet(p.radio)) {
        const QString radio = p.parser.value(p.radio);
        if (radio.startsWith(QLatin1String("sim:"))) {
            if (const auto script = SimulatedRadioScript::load(radio.mid(4)); !script)
                return refuse(script.error().description());
        } else if (radio != QLatin1String("bluez")) {
            return refuse(QStringLiteral("--radio is \"bluez\" or \"sim:FILE\", not \"%1\"").arg(radio));
        }
        options.radio = radio;
    }
    if (p.parser.isSet(p.camera)) {
        const QString camera = p.parser.value(p.camera);
        const QFileInfo file(camera);
        if (!TestPatternSource::parse(camera) && !(file.isFile() && file.isReadable()))
            return refuse(QStringLiteral("--camera is \"pattern[:options]\" or a video file; \"%1\" is neither (no "
                                         "such file can be read)")
                              .arg(camera));
        options.camera = camera;
    }
    if (p.parser.isSet(p.language)) {
        // BCP 47 ("de", "pt-BR") or POSIX ("de_DE.UTF-8"); a code the app does not ship shows English.
        static const QRegularExpression code(
            QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*(\\.[A-Za-z0-9-]+)?(@[A-Za-z0-9]+)?$"));
        const QString language = p.parser.value(p.language);
        if (!code.match(language).hasMatch())
            return refuse(
                QStringLiteral("--lang wants a language code such as \"de\" or \"en\", not \"%1\"").arg(language));
        options.language = language;
    }
    if (p.parser.isSet(p.position)) {
        const QString position = p.parser.value(p.position);
        if (!LocationService::parsePosition(position))
            return refuse(
                QStringLiteral("--position needs \"latitude,longitude\" in degrees, not \"%1\"").arg(position));
        options.position = position;
    }
    if (p.parser.isSet(p.tiles)) {
        const QString tiles = p.parser.value(p.tiles);
        const QFileInfo file(tiles.mid(QStringLiteral("mbtiles:").size()));
        const bool offline = tiles.startsWith(QLatin1String("mbtiles:")) && file.isFile() && file.isReadable();
        if (tiles != QLatin1String("network") && !offline)
            return refuse(QStringLiteral("--tiles is \"network\" or \"mbtiles:FILE\" with a readable file, not "
                                         "\"%1\"")
                              .arg(tiles));
        options.tiles = tiles;
    }
    if (p.parser.isSet(p.watchTracker)) {
        bool ok = false;
        const qlonglong tracker = p.parser.value(p.watchTracker).toLongLong(&ok);
        if (!ok || tracker <= 0)
            return refuse(QStringLiteral("--watch-tracker needs a tracker's number, not \"%1\"")
                              .arg(p.parser.value(p.watchTracker)));
        options.watchTracker = tracker;
    }
    return options;
}

void AppOptions::apply(Services::Parts& parts) const {
    // Checked when the options were read.
    for (const QString& assignment : configAssignments)
        if (const Status taken = parts.productConfig->setFromAssignment(assignment); !taken)
            std::fprintf(stderr, "%s\n", taken.error().message.toLocal8Bit().constData());
    if (camera) parts.camera = *camera;
    if (radio)
        parts.radio = [radio = *radio](CentralManagerDelegate& delegate) {
            return CentralManager::create(delegate, radio);
        };
    if (position) parts.location = std::make_shared<FixedLocationService>(LocationService::parsePosition(*position));
    if (tiles) parts.productConfig->set(QStringLiteral("tiles"), *tiles);
    if (language) Catalogue::setLanguage(*language);
}

} // namespace lumivex
