#include "WatchReplay.h"

#include "Platform/Bluetooth/BluetoothError.h"
#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Core/VirtualScheduler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {

Error invalid(const QString& source, const QString& where, const QString& problem) {
    return Error::make(BluetoothReason::scriptInvalid, QStringLiteral("%1: \"%2\" %3").arg(source, where, problem));
}

bool seconds(const QJsonValue& v, double lowest, double& out) {
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < lowest ||
        v.toDouble() > SimulatedRadioScript::longestTime)
        return false;
    out = v.toDouble();
    return true;
}

std::optional<Error> unknownKey(const QJsonObject& o, const QStringList& known, const QString& source,
                                const QString& where) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            return invalid(source, where, QStringLiteral("has an unknown field \"%1\"").arg(it.key()));
    return std::nullopt;
}

Result<WatchPlace> readPlace(const QJsonObject& o, const QString& source, const QString& where) {
    WatchPlace place;
    if (o.contains(QLatin1String("position"))) {
        const QJsonArray p = o.value(QLatin1String("position")).toArray();
        const double lat = p.size() == 2 ? p[0].toDouble(NAN) : NAN, lon = p.size() == 2 ? p[1].toDouble(NAN) : NAN;
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180)
            return invalid(source, where + QStringLiteral(".position"),
                           QStringLiteral("must be [latitude, longitude] in degrees"));
        double accuracy = 0;
        if (o.contains(QLatin1String("accuracy"))) {
            const QJsonValue a = o.value(QLatin1String("accuracy"));
            if (!a.isDouble() || !std::isfinite(a.toDouble()) || a.toDouble() < 0)
                return invalid(source, where + QStringLiteral(".accuracy"),
                               QStringLiteral("must be metres, 0 or more"));
            accuracy = a.toDouble();
        }
        place.position = WatchPlace::Position{lat, lon, accuracy};
    } else if (o.contains(QLatin1String("accuracy"))) {
        return invalid(source, where + QStringLiteral(".accuracy"), QStringLiteral("needs a \"position\""));
    }
    if (o.contains(QLatin1String("network"))) {
        const QString at = where + QStringLiteral(".network");
        const QJsonObject n = o.value(QLatin1String("network")).toObject();
        if (auto e = unknownKey(n, {QStringLiteral("gateway"), QStringLiteral("subnet")}, source, at)) return *e;
        static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
        static const QRegularExpression subnet(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}/\\d{1,2}$"));
        const QString gateway = n.value(QLatin1String("gateway")).toString();
        const QString net = n.value(QLatin1String("subnet")).toString();
        if (!mac.match(gateway).hasMatch())
            return invalid(source, at + QStringLiteral(".gateway"),
                           QStringLiteral("must be the gateway's hardware address, \"aa:bb:cc:dd:ee:ff\""));
        if (!subnet.match(net).hasMatch())
            return invalid(source, at + QStringLiteral(".subnet"),
                           QStringLiteral("must be a subnet, \"192.168.1.0/24\""));
        place.network = WatchPlace::networkKey(gateway, QString(), net);
    }
    return place;
}

} // namespace

Result<WatchReplayScript> WatchReplayScript::parse(const QByteArray& json, const QString& source) {
    const auto root = readJsonObject(json, source, BluetoothReason::scriptInvalid);
    if (!root) return root.error();
    WatchReplayScript script;
    if (auto e = unknownKey(*root,
                            {QStringLiteral("start"), QStringLiteral("until"), QStringLiteral("scan"),
                             QStringLiteral("mine"), QStringLiteral("places"), QStringLiteral("radio")},
                            source, QStringLiteral("replay")))
        return *e;
    if (root->contains(QLatin1String("start"))) {
        script.start = QDateTime::fromString(root->value(QLatin1String("start")).toString(), Qt::ISODate);
        if (!script.start.isValid())
            return invalid(source, QStringLiteral("start"),
                           QStringLiteral("must be a date and time, \"2026-03-02T06:00:00Z\""));
        script.start = script.start.toUTC();
    }
    if (root->contains(QLatin1String("scan"))) {
        const QJsonObject scan = root->value(QLatin1String("scan")).toObject();
        if (auto e = unknownKey(scan, {QStringLiteral("interval"), QStringLiteral("window")}, source,
                                QStringLiteral("scan")))
            return *e;
        if (scan.contains(QLatin1String("interval")) &&
            !seconds(scan.value(QLatin1String("interval")), 1, script.scan.interval))
            return invalid(source, QStringLiteral("scan.interval"), QStringLiteral("must be seconds, at least 1"));
        if (scan.contains(QLatin1String("window")) &&
            !seconds(scan.value(QLatin1String("window")), 0.1, script.scan.window))
            return invalid(source, QStringLiteral("scan.window"), QStringLiteral("must be seconds, at least 0.1"));
        if (script.scan.window > script.scan.interval)
            return invalid(source, QStringLiteral("scan.window"),
                           QStringLiteral("must not be longer than the interval"));
    }
    if (root->contains(QLatin1String("mine"))) {
        for (const auto& v : root->value(QLatin1String("mine")).toArray()) {
            const QUuid id = QUuid::fromString(v.toString());
            if (id.isNull())
                return invalid(source, QStringLiteral("mine"), QStringLiteral("must list radio identifiers"));
            script.mine.insert(id);
        }
    }
    const QJsonValue places = root->value(QLatin1String("places"));
    if (!places.isUndefined() && !places.isArray())
        return invalid(source, QStringLiteral("places"), QStringLiteral("must be a list"));
    const QJsonArray list = places.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("places[%1]").arg(i);
        const QJsonObject o = list[i].toObject();
        if (auto e = unknownKey(o,
                                {QStringLiteral("at"), QStringLiteral("position"), QStringLiteral("accuracy"),
                                 QStringLiteral("network")},
                                source, where))
            return *e;
        PlaceChange change;
        if (!seconds(o.value(QLatin1String("at")), 0, change.at))
            return invalid(source, where + QStringLiteral(".at"), QStringLiteral("must be seconds from the start"));
        if (!script.places.empty() && change.at < script.places.back().at)
            return invalid(source, where + QStringLiteral(".at"), QStringLiteral("comes before the entry above it"));
        auto place = readPlace(o, source, where);
        if (!place) return place.error();
        change.place = *place;
        script.places.push_back(change);
    }
    const QJsonValue radio = root->value(QLatin1String("radio"));
    if (!radio.isObject()) return invalid(source, QStringLiteral("radio"), QStringLiteral("must be a radio script"));
    auto radioScript =
        SimulatedRadioScript::parse(QJsonDocument(radio.toObject()).toJson(), source + QStringLiteral(" radio"));
    if (!radioScript) return radioScript.error();
    script.radio = std::move(*radioScript);

    double last = 0;
    for (const auto& p : script.radio.peripherals)
        last = std::max(last, p.until.value_or(p.start));
    for (const auto& c : script.radio.stateChanges)
        last = std::max(last, c.at);
    script.until = last + script.scan.interval;
    if (root->contains(QLatin1String("until")) && !seconds(root->value(QLatin1String("until")), 0, script.until))
        return invalid(source, QStringLiteral("until"), QStringLiteral("must be seconds from the start"));
    return script;
}

Result<WatchReplayScript> WatchReplayScript::load(const QString& path) {
    const auto bytes = readFileBytes(path, BluetoothReason::scriptUnreadable, SimulatedRadioScript::maxFileBytes);
    if (!bytes) return bytes.error();
    return parse(*bytes, path);
}

WatchPlace WatchReplayScript::placeAt(double seconds) const {
    WatchPlace place;
    for (const auto& change : places) {
        if (change.at > seconds + 1e-9) break;
        place = change.place;
    }
    return place;
}

Status WatchReplay::run(const WatchReplayScript& script, const std::function<void(const WatchAlert&)>& alerted,
                        const QString& storePath) {
    QTemporaryDir temp;
    const QString path = storePath.isEmpty() ? temp.filePath(QStringLiteral("replay.sqlite")) : storePath;
    auto store = SightingStore::open(path, script.start);
    if (!store) return store.error();

    const auto previous = Scheduler::current();
    auto clock = std::make_shared<VirtualScheduler>();
    Scheduler::install(clock);
    Status result;
    {
        const QSet<QUuid> mine = script.mine;
        WatchEngine engine(**store, nullptr, [mine](const QUuid& id) { return mine.contains(id); });
        auto places = WatchPlaceSource::scripted([&] { return script.placeAt(clock->now()); });
        WatchSession session(
            Scheduler::main(),
            [&](CentralManagerDelegate& delegate) {
                return std::make_unique<SimulatedCentralManager>(delegate, script.radio);
            },
            engine, *places, script.scan,
            [&] { return script.start.addMSecs(qint64(std::llround(clock->now() * 1000))); });
        session.onAlert(alerted);
        session.onProblem([&](const Error& error) {
            if (!error.is(WatchReason::radioUnavailable) && result) result = error;
        });
        session.start();
        clock->advance(script.until);
        session.stop();
    }
    Scheduler::install(previous);
    return result;
}

} // namespace lumivex
