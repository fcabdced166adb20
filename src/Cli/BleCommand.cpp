#include "CliCommand.h"
#include "StoreAccess.h"

#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Platform/Bluetooth/CentralManager.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Bluetooth/SimulatedRadioScript.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"
#include "Platform/Location/FixedLocationService.h"
#include "Platform/Location/LocationService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumivex::cli {

namespace {

const char* kUsage = "usage: lumivex-scan ble [--seconds S] [--radio bluez|sim:FILE] [--position LAT,LON] [--json]";

QString failureReason(CentralManagerState state) {
    switch (state) {
    case CentralManagerState::unsupported:
        return QStringLiteral("Bluetooth LE is not available here (no adapter or no BlueZ on the system bus)");
    case CentralManagerState::unauthorized:
        return QStringLiteral("access to Bluetooth was refused");
    case CentralManagerState::poweredOff:
        return QStringLiteral("the Bluetooth adapter is switched off");
    default:
        return QStringLiteral("the Bluetooth adapter did not become ready");
    }
}

QString describe(const DeviceTrackedModel& model, bool json) {
    const Device& d = *model.device;
    const QString id = d.id.toString(QUuid::WithoutBraces).toUpper();
    // Absent when the device was not heard, or heard at a strength that means nothing.
    const std::optional<double> metres = estimatedDistanceMeters(d.rssi);
    const DeviceKind kind = d.verdict ? d.verdict->kind : DeviceKind::unknown;
    if (json) {
        QJsonObject o;
        o.insert(QStringLiteral("id"), id);
        o.insert(QStringLiteral("name"), d.name ? QJsonValue(*d.name) : QJsonValue());
        o.insert(QStringLiteral("rssi"), d.rssi ? QJsonValue(*d.rssi) : QJsonValue());
        o.insert(QStringLiteral("isTracked"), model.isTracked);
        o.insert(QStringLiteral("distanceMeters"), metres ? QJsonValue(*metres) : QJsonValue());
        // What the advertisements say the device is, with the evidence in stable English.
        o.insert(QStringLiteral("kind"), toString(kind));
        QJsonArray reasons;
        if (d.verdict)
            for (const auto& reason : d.verdict->reasons)
                reasons.append(reason.text);
        o.insert(QStringLiteral("reasons"), reasons);
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    const QString rssi =
        d.rssi && isKnownSignalStrength(*d.rssi) ? QStringLiteral("%1 dBm").arg(*d.rssi) : QStringLiteral("-");
    const QString distance = metres ? QStringLiteral("%1 m").arg(*metres, 0, 'f', 1) : QStringLiteral("-");
    return QStringLiteral("%1  %2  %3  %4  %5  %6")
        .arg(id, rssi.rightJustified(8), distance.rightJustified(10),
             model.isTracked ? QStringLiteral("tracked  ") : QStringLiteral("suspicious"),
             (kind == DeviceKind::unknown ? QStringLiteral("-") : toString(kind)).leftJustified(7),
             UntrustedText::escapedForTerminal(d.name.value_or(QString())));
}

int runBle(const QStringList& args, Services::Parts parts) {
    double seconds = 5.2;
    QString radio;
    std::shared_ptr<SimulatedRadioScript> simulated; // read once: a crowd's script is megabytes
    bool json = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--seconds") && hasValue) {
            bool ok = false;
            seconds = args[++i].toDouble(&ok);
            if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 3600) {
                printError(
                    QStringLiteral("lumivex-scan ble: --seconds needs a number of seconds above 0 and up to 3600"));
                return 2;
            }
        } else if (a == QLatin1String("--radio") && hasValue) {
            radio = args[++i];
            if (radio.startsWith(QLatin1String("sim:"))) {
                auto script = SimulatedRadioScript::load(radio.mid(4));
                if (!script) {
                    printError(QStringLiteral("lumivex-scan ble: ") + script.error().description());
                    return 2;
                }
                simulated = std::make_shared<SimulatedRadioScript>(std::move(*script));
            } else if (radio != QLatin1String("bluez")) {
                printError(QStringLiteral("lumivex-scan ble: --radio is \"bluez\" or \"sim:FILE\""));
                return 2;
            }
        } else if (a == QLatin1String("--position") && hasValue) {
            const auto position = LocationService::parsePosition(args[++i]);
            if (!position) {
                printError(QStringLiteral("lumivex-scan ble: --position needs \"latitude,longitude\" in degrees"));
                return 2;
            }
            parts.location = std::make_shared<FixedLocationService>(position);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            printLine(QString::fromLatin1(kUsage));
            return 0;
        } else {
            printError(QStringLiteral("lumivex-scan ble: unexpected \"%1\"\n%2").arg(a, QString::fromLatin1(kUsage)));
            return 2;
        }
    }
    if (simulated)
        parts.radio = [simulated](CentralManagerDelegate& delegate) {
            // Made once, by the device manager: the script moves into the radio.
            return std::make_unique<SimulatedCentralManager>(delegate, std::move(*simulated));
        };
    else if (!radio.isEmpty())
        parts.radio = [radio](CentralManagerDelegate& delegate) { return CentralManager::create(delegate, radio); };
    Services services(std::move(parts));
    // The tracked devices come from the store: a file that cannot be used is explained here,
    // before the scan, instead of stopping the process in the middle of it.
    if (!openStoreOrExplain(QStringLiteral("lumivex-scan ble"), services.store())) return 1;

    auto& manager = services.deviceManager();
    // The list as it stands at the end; nothing is printed when nothing was heard.
    bool heard = false;
    auto subscription = manager.allDevices.sink([&heard](const DeviceListUpdate&) { heard = true; });

    int exitCode = 0;
    auto& scheduler = services.scheduler();
    const CentralManager* central = manager.bluetoothManager().centralManager();
    // A missing or refused radio will not change its mind: say so at once. A radio that is
    // off may still be switched on, so that one is judged at the end.
    auto watch = scheduler.every(0.1, [&](const TimerHandle& self) {
        const auto state = central->state();
        if (state == CentralManagerState::unsupported || state == CentralManagerState::unauthorized) {
            self.cancel();
            printError(QStringLiteral("lumivex-scan ble: ") + failureReason(state));
            exitCode = 1;
            QCoreApplication::exit(exitCode);
        }
    });
    auto end = scheduler.after(seconds, [&] {
        watch.cancel();
        manager.bluetoothManager().stopScan();
        const auto state = central->state();
        if (state != CentralManagerState::poweredOn) {
            printError(QStringLiteral("lumivex-scan ble: ") + failureReason(state));
            exitCode = 1;
        } else if (heard) {
            const DeviceList& list = manager.devices();
            // The table: strongest first (the nearest, as a person walks the room), the unheard
            // last, the same devices in the same order on every run. JSON keeps the merged list's
            // order, which programs read already.
            std::vector<DeviceTrackedModel> ordered = list.toVector();
            const auto strength = [](const DeviceTrackedModel& m) {
                const auto& rssi = m.device->rssi;
                return rssi && isKnownSignalStrength(*rssi) ? *rssi : std::numeric_limits<int>::min();
            };
            if (!json)
                std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
                    if (strength(a) != strength(b)) return strength(a) > strength(b);
                    return a.device->id.toString() < b.device->id.toString();
                });
            if (!json)
                printLine(QStringLiteral("%1  %2  %3  %4  %5  %6")
                              .arg(QStringLiteral("ID").leftJustified(36), QStringLiteral("SIGNAL").rightJustified(8),
                                   QStringLiteral("DISTANCE").rightJustified(10),
                                   QStringLiteral("STATUS").leftJustified(10), QStringLiteral("KIND").leftJustified(7),
                                   QStringLiteral("NAME")));
            for (const auto& model : ordered)
                printLine(describe(model, json));
            // Devices let go to keep the list bounded: say so, where it cannot pass for a device.
            if (list.droppedCount() > 0)
                printError((list.droppedCount() == 1
                                ? QStringLiteral("lumivex-scan ble: %1 more device was heard than is kept; the %2 "
                                                 "heard most recently are listed. So many senders suggest the air is "
                                                 "being flooded.")
                                : QStringLiteral("lumivex-scan ble: %1 more devices were heard than are kept; the %2 "
                                                 "heard most recently are listed. So many senders suggest the air is "
                                                 "being flooded."))
                               .arg(list.droppedCount())
                               .arg(list.size()));
        }
        QCoreApplication::exit(exitCode);
    });
    QCoreApplication::exec();
    watch.cancel();
    end.cancel();
    return exitCode;
}

const CommandRegistration registration(
    QStringLiteral("ble"),
    Command{
        QStringLiteral("Bluetooth LE scan: the merged list of heard and tracked devices"),
        runBle,
        false,
        QString::fromLatin1(kUsage),
        {{QStringLiteral("--seconds S"), QStringLiteral("how long to listen (default 5.2)")},
         {QStringLiteral("--radio bluez|sim:FILE"),
          QStringLiteral("the system's Bluetooth (default), or a simulated radio from a JSON file")},
         {QStringLiteral("--position LAT,LON"), QStringLiteral("where the scan happens, stored with tracked devices")},
         {QStringLiteral("--json"), QStringLiteral("one JSON object per device instead of a table")}}});

} // namespace

} // namespace lumivex::cli
