#include "CliCommand.h"
#include "StoreAccess.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/Watch/WatchEngine.h"
#include "Manager/Watch/WatchPlaceSource.h"
#include "Manager/Watch/WatchReplay.h"
#include "Manager/Watch/WatchSession.h"
#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Location/LocationService.h"
#include "Platform/Notifications/DesktopNotifications.h"
#include "UI/Localization/L10n.h"
#include "UI/Localization/WatchWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <cmath>

namespace lumivex::cli {

namespace {

const char* kUsage =
    "usage: lumivex-scan watch [--once] [--interval S] [--window S] [--radio bluez|sim:FILE] [--position LAT,LON]\n"
    "                          [--json] [--no-notify] [--linger S]\n"
    "       lumivex-scan watch --replay FILE [--json]";

QString iso(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

QJsonValue placeJson(const WatchPlace& place) {
    QJsonObject o;
    if (place.position) {
        o.insert(QStringLiteral("position"), QJsonArray{place.position->latitude, place.position->longitude});
        o.insert(QStringLiteral("accuracy"), place.position->accuracy);
    }
    if (place.network) o.insert(QStringLiteral("network"), *place.network);
    return o;
}

// One line per alert: stable English words (or JSON), for scripts and the journal.
QString alertLine(const WatchAlert& alert, bool json) {
    const WatchTracker& t = alert.tracker;
    if (json) {
        QJsonObject o;
        o.insert(QStringLiteral("at"), iso(alert.at));
        o.insert(QStringLiteral("tracker"), qint64(t.id));
        o.insert(QStringLiteral("family"), toString(t.family));
        o.insert(QStringLiteral("identity"), QString::fromLatin1(t.identity.toHex()));
        o.insert(QStringLiteral("radioId"), t.radioId.toString(QUuid::WithoutBraces).toUpper());
        o.insert(QStringLiteral("name"), t.name ? QJsonValue(*t.name) : QJsonValue());
        o.insert(QStringLiteral("kind"), toString(t.kind));
        QJsonArray reasons;
        for (const auto& r : t.reasons)
            reasons.append(r.text);
        o.insert(QStringLiteral("reasons"), reasons);
        o.insert(QStringLiteral("since"), iso(alert.verdict.since));
        QJsonArray places;
        for (const auto& s : alert.verdict.places)
            places.append(
                QJsonObject{{QStringLiteral("at"), iso(s.firstSeen)}, {QStringLiteral("place"), placeJson(s.place)}});
        o.insert(QStringLiteral("places"), places);
        o.insert(QStringLiteral("sightings"), qint64(alert.verdict.counted.size()));
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    QStringList places;
    for (const auto& s : alert.verdict.places)
        places << s.place.describe();
    return QStringLiteral("%1  alert  tracker %2 (%3%4)  since %5  %6 places: %7")
        .arg(iso(alert.at), QString::number(t.id), toString(t.family),
             t.name ? QStringLiteral(" \"%1\"").arg(UntrustedText::escapedForTerminal(*t.name)) : QString(),
             iso(alert.verdict.since), QString::number(alert.verdict.places.size()), places.join(QStringLiteral("; ")));
}

QString placeWords(const WatchPlace& place) {
    if (place.position)
        return WatchWords::position(place.position->latitude, place.position->longitude, place.position->accuracy);
    if (const auto subnet = place.subnet()) return WatchWords::network(*subnet);
    return WatchWords::unknownPlace();
}

DesktopNotifications::Notification alertNotification(const WatchAlert& alert) {
    const QDateTime now = QDateTime::currentDateTime();
    QStringList places;
    for (const auto& s : alert.verdict.places)
        places << placeWords(s.place);
    DesktopNotifications::Notification n;
    n.icon = QStringLiteral("dialog-warning");
    n.title = L10n::watchAlertTitle();
    n.body =
        WatchWords::alertBody(WatchWords::tracker(toString(alert.tracker.family), alert.tracker.name),
                              int(alert.verdict.places.size()), WatchWords::when(alert.verdict.since, now), places);
    n.actions = {{QStringLiteral("default"), L10n::watchActionShow()},
                 {QStringLiteral("show"), L10n::watchActionShow()},
                 {QStringLiteral("mine"), L10n::watchActionMine()}};
    n.urgent = true;
    return n;
}

// The app beside this program (installed side by side, or in the build tree), else on the PATH.
QString appProgram() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(QStringLiteral("lumivex")), here.filePath(QStringLiteral("../App/lumivex"))})
        if (QFileInfo(candidate).isExecutable()) return QFileInfo(candidate).canonicalFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("lumivex"));
}

bool parseSeconds(const QString& text, double lowest, double highest, double& out) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lowest || value > highest) return false;
    out = value;
    return true;
}

int runReplay(const QString& file, bool json) {
    auto script = WatchReplayScript::load(file);
    if (!script) {
        printError(QStringLiteral("lumivex-scan watch: ") + script.error().description());
        return 2;
    }
    const Status played =
        WatchReplay::run(*script, [&](const WatchAlert& alert) { printLine(alertLine(alert, json)); });
    if (!played) {
        printError(QStringLiteral("lumivex-scan watch: ") + played.error().description());
        return 1;
    }
    return 0;
}

int runWatch(const QStringList& args, Services::Parts parts) {
    bool once = false, json = false, notify = true;
    QString radio, replay;
    double linger = 600;
    WatchSession::Options options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--once")) {
            once = true;
        } else if (a == QLatin1String("--no-notify")) {
            notify = false;
        } else if (a == QLatin1String("--replay") && hasValue) {
            replay = args[++i];
        } else if (a == QLatin1String("--interval") && hasValue) {
            if (!parseSeconds(args[++i], 10, 86400, options.interval)) {
                printError(QStringLiteral("lumivex-scan watch: --interval needs seconds from 10 to 86400"));
                return 2;
            }
        } else if (a == QLatin1String("--window") && hasValue) {
            if (!parseSeconds(args[++i], 1, 3600, options.window)) {
                printError(QStringLiteral("lumivex-scan watch: --window needs seconds from 1 to 3600"));
                return 2;
            }
        } else if (a == QLatin1String("--linger") && hasValue) {
            if (!parseSeconds(args[++i], 0, 86400, linger)) {
                printError(QStringLiteral("lumivex-scan watch: --linger needs seconds from 0 to 86400"));
                return 2;
            }
        } else if (a == QLatin1String("--radio") && hasValue) {
            radio = args[++i];
            if (radio.startsWith(QLatin1String("sim:"))) {
                const auto script = SimulatedRadioScript::load(radio.mid(4));
                if (!script) {
                    printError(QStringLiteral("lumivex-scan watch: ") + script.error().description());
                    return 2;
                }
            } else if (radio != QLatin1String("bluez")) {
                printError(QStringLiteral("lumivex-scan watch: --radio is \"bluez\" or \"sim:FILE\""));
                return 2;
            }
        } else if (a == QLatin1String("--position") && hasValue) {
            const auto position = LocationService::parsePosition(args[++i]);
            if (!position) {
                printError(QStringLiteral("lumivex-scan watch: --position needs \"latitude,longitude\" in degrees"));
                return 2;
            }
            parts.location = std::make_shared<FixedLocationService>(position);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            printLine(QString::fromLatin1(kUsage));
            return 0;
        } else {
            printError(QStringLiteral("lumivex-scan watch: unexpected \"%1\"\n%2").arg(a, QString::fromLatin1(kUsage)));
            return 2;
        }
    }
    if (options.window > options.interval) {
        printError(QStringLiteral("lumivex-scan watch: --window must not be longer than --interval"));
        return 2;
    }
    if (!replay.isEmpty()) return runReplay(replay, json);

    const auto location = parts.location ? parts.location : LocationService::createDefault();
    Services services(std::move(parts));
    // The switch in the app's settings decides, for the timer's runs too: off means no scan.
    if (!services.preferences().boolValue(PreferenceKeys::watchForTrackers)) {
        // The timer still runs: sightings from before the switch went off expire all the same.
        // A store that was never made is not made now.
        if (QFileInfo::exists(services.storePath()))
            if (auto store = SightingStore::open(services.storePath(), QDateTime::currentDateTimeUtc()); !store)
                printError(QStringLiteral("lumivex-scan watch: ") + store.error().description());
        printLine(L10n::watchOff());
        return 0;
    }
    if (!openStoreOrExplain(QStringLiteral("lumivex-scan watch"), services.store())) return 1;
    auto store = SightingStore::open(services.storePath(), QDateTime::currentDateTimeUtc());
    if (!store) {
        printError(QStringLiteral("lumivex-scan watch: ") + store.error().description());
        return 1;
    }
    QSet<QUuid> own;
    for (const auto& device : services.deviceRepository()->fetchAll())
        own.insert(device->id);
    WatchEngine engine(**store, nullptr, [&own](const QUuid& id) { return own.contains(id); });
    auto places = WatchPlaceSource::system(location);

    BluetoothManager::CentralFactory factory;
    if (!radio.isEmpty())
        factory = [radio](CentralManagerDelegate& delegate) { return CentralManager::create(delegate, radio); };
    else
        factory = [&services](CentralManagerDelegate& delegate) { return services.makeCentralManager(delegate); };
    WatchSession session(Scheduler::main(), factory, engine, *places, options);

    DesktopNotifications notifications;
    int open = 0; // notifications still waiting for the user
    int exitCode = 0;
    bool scanDone = false;
    QString lastProblem;
    const auto finishIfDone = [&] {
        if (once && scanDone && open == 0) QCoreApplication::exit(exitCode);
    };
    session.onProblem([&](const Error& error) {
        const QString line = error.is(WatchReason::radioUnavailable) ? L10n::watchRadioProblem().arg(error.message)
                                                                     : error.description();
        if (line != lastProblem) printError(QStringLiteral("lumivex-scan watch: ") + line);
        lastProblem = line;
        exitCode = 1;
    });
    session.onScan([&](const QDateTime&, int) {
        if (!once) exitCode = 0;
        lastProblem.clear();
    });
    session.onAlert([&](const WatchAlert& alert) {
        printLine(alertLine(alert, json));
        if (!notify) return;
        const std::int64_t tracker = alert.tracker.id;
        auto shown = notifications.notify(
            alertNotification(alert),
            [&, tracker](const QString& action) {
                if (action == QLatin1String("mine")) {
                    if (auto marked = engine.markMine(tracker); !marked)
                        printError(QStringLiteral("lumivex-scan watch: ") + marked.error().description());
                } else if (const QString app = appProgram(); !app.isEmpty()) {
                    QProcess::startDetached(app, {QStringLiteral("--watch-tracker"), QString::number(tracker)});
                }
            },
            [&] {
                --open;
                finishIfDone();
            });
        if (!shown) {
            // The app shows the alert in its window when it next starts (the store keeps it).
            printError(QStringLiteral("lumivex-scan watch: ") + shown.error().description());
            return;
        }
        ++open;
    });

    TimerHandle lingerEnd;
    if (once) {
        session.scanOnce([&] {
            scanDone = true;
            if (open > 0) lingerEnd = Scheduler::main().after(linger, [&] { QCoreApplication::exit(exitCode); });
            finishIfDone();
        });
    } else {
        session.start();
    }
    QCoreApplication::exec();
    lingerEnd.cancel();
    session.stop();
    return exitCode;
}

const CommandRegistration registration(
    QStringLiteral("watch"),
    Command{
        QStringLiteral("Watch for trackers that travel with you (short scans at intervals)"),
        runWatch,
        false,
        QString::fromLatin1(kUsage),
        {{QStringLiteral("--once"), QStringLiteral("one scan, then end")},
         {QStringLiteral("--interval S"), QStringLiteral("seconds from one scan to the next")},
         {QStringLiteral("--window S"), QStringLiteral("seconds each scan listens (not longer than --interval)")},
         {QStringLiteral("--radio bluez|sim:FILE"),
          QStringLiteral("the system's Bluetooth (default), or a simulated radio from a JSON file")},
         {QStringLiteral("--position LAT,LON"), QStringLiteral("a fixed position for the sightings")},
         {QStringLiteral("--json"), QStringLiteral("one JSON object per alert instead of a sentence")},
         {QStringLiteral("--no-notify"), QStringLiteral("no desktop notifications, only the printed lines")},
         {QStringLiteral("--linger S"),
          QStringLiteral("with --once: how long an open notification keeps the command for its answer (default 600)")},
         {QStringLiteral("--replay FILE"), QStringLiteral("the alerts a recorded list of sightings gives")}}});

} // namespace

} // namespace lumivex::cli
