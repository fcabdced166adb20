#include "SimulatedRadioScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumivex {

namespace {

std::optional<CentralManagerState> stateFromName(const QString& name) {
    for (auto s :
         {CentralManagerState::unknown, CentralManagerState::resetting, CentralManagerState::unsupported,
          CentralManagerState::unauthorized, CentralManagerState::poweredOff, CentralManagerState::poweredOn}) {
        if (toString(s) == name) return s;
    }
    return std::nullopt;
}

bool fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

// A script is hand-written: reject what would make the radio misbehave (negative or zero
// intervals would spin the main loop) rather than guess.
bool readTime(const QJsonObject& o, const char* key, double fallback, double& out, QString* error,
              const QString& where) {
    const auto v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
        out = fallback;
        return true;
    }
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < 0)
        return fail(error,
                    QStringLiteral("%1: \"%2\" must be a number of seconds >= 0").arg(where, QLatin1String(key)));
    out = v.toDouble();
    return true;
}

} // namespace

std::optional<SimulatedRadioScript> SimulatedRadioScript::parse(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(error,
             QStringLiteral("not valid JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
        return std::nullopt;
    }
    if (!doc.isObject()) {
        fail(error, QStringLiteral("the script must be a JSON object"));
        return std::nullopt;
    }
    const auto root = doc.object();
    SimulatedRadioScript script;

    if (root.contains(QLatin1String("state"))) {
        const auto s = stateFromName(root.value(QLatin1String("state")).toString());
        if (!s) {
            fail(error, QStringLiteral("unknown state \"%1\"").arg(root.value(QLatin1String("state")).toString()));
            return std::nullopt;
        }
        script.initialState = *s;
    }

    const auto changes = root.value(QLatin1String("stateChanges")).toArray();
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const auto o = changes[i].toObject();
        const QString where = QStringLiteral("stateChanges[%1]").arg(i);
        StateChange change;
        if (!readTime(o, "at", 0, change.at, error, where)) return std::nullopt;
        const auto s = stateFromName(o.value(QLatin1String("state")).toString());
        if (!s) {
            fail(error,
                 QStringLiteral("%1: unknown state \"%2\"").arg(where, o.value(QLatin1String("state")).toString()));
            return std::nullopt;
        }
        change.state = *s;
        script.stateChanges.push_back(change);
    }

    const auto list = root.value(QLatin1String("peripherals")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto o = list[i].toObject();
        const QString where = QStringLiteral("peripherals[%1]").arg(i);
        Peripheral p;
        const auto name = o.value(QLatin1String("name"));
        if (name.isString()) p.peripheral.name = name.toString();
        if (o.contains(QLatin1String("id"))) {
            p.peripheral.identifier = QUuid::fromString(o.value(QLatin1String("id")).toString());
            if (p.peripheral.identifier.isNull()) {
                fail(error, QStringLiteral("%1: \"id\" is not a UUID").arg(where));
                return std::nullopt;
            }
        } else {
            // Stable across runs of the same script, so tracked devices survive a restart.
            static const QUuid ns = QUuid::fromString(QLatin1String("6b0d1e52-3c0a-4f57-9d55-2f0c3b7a9e41"));
            p.peripheral.identifier =
                QUuid::createUuidV5(ns, QStringLiteral("%1/%2").arg(i).arg(p.peripheral.name.value_or(QString())));
        }
        if (!readTime(o, "start", 0, p.start, error, where)) return std::nullopt;
        if (!readTime(o, "interval", 1, p.interval, error, where)) return std::nullopt;
        if (p.interval <= 0) {
            fail(error, QStringLiteral("%1: \"interval\" must be > 0").arg(where));
            return std::nullopt;
        }
        if (o.contains(QLatin1String("until"))) {
            double until = 0;
            if (!readTime(o, "until", 0, until, error, where)) return std::nullopt;
            p.until = until;
        }
        const auto rssi = o.value(QLatin1String("rssi"));
        if (rssi.isDouble()) {
            p.rssi.push_back(rssi.toInt());
        } else {
            for (const auto& v : rssi.toArray()) {
                if (!v.isDouble()) {
                    fail(error, QStringLiteral("%1: \"rssi\" must hold numbers").arg(where));
                    return std::nullopt;
                }
                p.rssi.push_back(v.toInt());
            }
        }
        if (p.rssi.empty()) {
            fail(error, QStringLiteral("%1: \"rssi\" needs at least one value").arg(where));
            return std::nullopt;
        }
        script.peripherals.push_back(std::move(p));
    }
    return script;
}

std::optional<SimulatedRadioScript> SimulatedRadioScript::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QString reason;
    auto script = parse(file.readAll(), &reason);
    if (!script) fail(error, QStringLiteral("%1: %2").arg(path, reason));
    return script;
}

} // namespace lumivex
