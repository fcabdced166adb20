#include "SimulatedRadioScript.h"

#include "BluetoothError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <limits>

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

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads one script, stopping at the first problem, which it words with the file and the
// path of the field ("peripherals[2].start").
class ScriptReader {
  public:
    explicit ScriptReader(QString source) : source_(std::move(source)) {}

    std::optional<Error> error;

    bool fail(const QString& where, const QString& problem) {
        if (!error) {
            const QString subject = where.isEmpty() ? QStringLiteral("the script") : quoted(where);
            error =
                Error::make(BluetoothReason::scriptInvalid, QStringLiteral("%1: %2 %3").arg(source_, subject, problem));
        }
        return false;
    }

    bool onlyKnownKeys(const QJsonObject& o, const QString& where, const QSet<QString>& known) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(where, QStringLiteral("has an unknown field %1").arg(quoted(it.key())));
        }
        return true;
    }

    bool state(const QJsonValue& v, const QString& where, CentralManagerState& out) {
        const auto s = v.isString() ? stateFromName(v.toString()) : std::nullopt;
        if (!s)
            return fail(where, QStringLiteral("must be one of \"unknown\", \"resetting\", \"unsupported\", "
                                              "\"unauthorized\", \"poweredOff\", \"poweredOn\""));
        out = *s;
        return true;
    }

    // A moment or a duration in seconds: hand-written, so anything that would make the
    // radio misbehave (negative, a timer overflowing, a loop spinning) is refused.
    bool seconds(const QJsonValue& v, const QString& where, double& out) {
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < 0 ||
            v.toDouble() > SimulatedRadioScript::longestTime)
            return fail(
                where,
                QStringLiteral("must be a number of seconds from 0 to %1").arg(SimulatedRadioScript::longestTime));
        out = v.toDouble();
        return true;
    }

    bool wholeNumber(const QJsonValue& v, const QString& where, double lowest, double highest, const QString& what,
                     int& out) {
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d || d < lowest || d > highest)
            return fail(where,
                        QStringLiteral("must be %1, a whole number from %2 to %3").arg(what).arg(lowest).arg(highest));
        out = int(d);
        return true;
    }

    bool hexBytes(const QJsonValue& v, const QString& where, QByteArray& out) {
        const auto bytes = v.isString() ? AdvertisementData::hexBytes(v.toString()) : std::nullopt;
        if (!bytes) return fail(where, QStringLiteral("must be bytes in hexadecimal, such as \"12 19 10\""));
        out = *bytes;
        return true;
    }

    bool serviceUuid(const QString& text, const QString& where, QString& out) {
        out = AdvertisementData::normalizedUuid(text);
        if (out.isEmpty())
            return fail(where,
                        QStringLiteral("must be a service UUID (\"fd5a\" or a full UUID), not %1").arg(quoted(text)));
        return true;
    }

    // `field`, if given: an object of hex bytes by a key that `readKey` reads (none: no key).
    template <typename Key, typename ReadKey>
    bool byteDictionary(const QJsonObject& o, const QString& where, const char* field, const QString& keyKind,
                        ReadKey readKey, std::map<Key, QByteArray>& out) {
        if (!o.contains(QLatin1String(field))) return true;
        const QString at = where + QLatin1Char('.') + QLatin1String(field);
        const QJsonValue v = o.value(QLatin1String(field));
        if (!v.isObject()) return fail(at, QStringLiteral("must be an object of hex bytes by %1").arg(keyKind));
        const QJsonObject entries = v.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const std::optional<Key> key = readKey(it.key());
            if (!key) return fail(at, QStringLiteral("has %1, which is no %2").arg(quoted(it.key()), keyKind));
            QByteArray bytes;
            if (!hexBytes(it.value(), at + QLatin1Char('.') + it.key(), bytes)) return false;
            out[*key] = bytes;
        }
        return true;
    }

    bool advertisement(const QJsonObject& o, const QString& where, AdvertisementData& data) {
        if (!byteDictionary(o, where, "manufacturerData", QStringLiteral("company identifier (\"0x004C\")"),
                            &AdvertisementData::companyIdentifier, data.manufacturerData))
            return false;
        const auto uuid = [](const QString& key) {
            const QString normalized = AdvertisementData::normalizedUuid(key);
            return normalized.isEmpty() ? std::nullopt : std::optional(normalized);
        };
        if (!byteDictionary(o, where, "serviceData", QStringLiteral("service UUID (\"fd5a\" or a full UUID)"), uuid,
                            data.serviceData))
            return false;
        if (o.contains(QLatin1String("serviceUuids"))) {
            const QString at = where + QStringLiteral(".serviceUuids");
            const QJsonValue v = o.value(QLatin1String("serviceUuids"));
            if (!v.isArray()) return fail(at, QStringLiteral("must be a list of service UUIDs"));
            const QJsonArray list = v.toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QString item = QStringLiteral("%1[%2]").arg(at).arg(i);
                if (!list[i].isString()) return fail(item, QStringLiteral("must be a service UUID"));
                QString uuid;
                if (!serviceUuid(list[i].toString(), item, uuid)) return false;
                data.serviceUuids << uuid;
            }
        }
        if (o.contains(QLatin1String("appearance"))) {
            int appearance = 0;
            if (!wholeNumber(o.value(QLatin1String("appearance")), where + QStringLiteral(".appearance"), 0, 0xFFFF,
                             QStringLiteral("the GAP appearance"), appearance))
                return false;
            data.appearance = std::uint16_t(appearance);
        }
        return true;
    }

    bool peripheral(const QJsonValue& value, qsizetype index, SimulatedRadioScript::Peripheral& p) {
        const QString where = QStringLiteral("peripherals[%1]").arg(index);
        if (!value.isObject()) return fail(where, QStringLiteral("must be an object"));
        const QJsonObject o = value.toObject();
        if (!onlyKnownKeys(o, where,
                           {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("start"),
                            QStringLiteral("interval"), QStringLiteral("until"), QStringLiteral("rssi"),
                            QStringLiteral("manufacturerData"), QStringLiteral("serviceData"),
                            QStringLiteral("serviceUuids"), QStringLiteral("appearance")}))
            return false;
        if (o.contains(QLatin1String("name"))) {
            if (!o.value(QLatin1String("name")).isString())
                return fail(where + QStringLiteral(".name"), QStringLiteral("must be text"));
            p.peripheral.name = o.value(QLatin1String("name")).toString();
        }
        if (o.contains(QLatin1String("id"))) {
            p.peripheral.identifier = QUuid::fromString(o.value(QLatin1String("id")).toString());
            if (p.peripheral.identifier.isNull())
                return fail(where + QStringLiteral(".id"), QStringLiteral("must be a UUID"));
        } else {
            // Stable across runs of the same script, so tracked devices survive a restart.
            static const QUuid ns = QUuid::fromString(QLatin1String("6b0d1e52-3c0a-4f57-9d55-2f0c3b7a9e41"));
            p.peripheral.identifier =
                QUuid::createUuidV5(ns, QStringLiteral("%1/%2").arg(index).arg(p.peripheral.name.value_or(QString())));
        }
        if (o.contains(QLatin1String("start")) &&
            !seconds(o.value(QLatin1String("start")), where + QStringLiteral(".start"), p.start))
            return false;
        if (o.contains(QLatin1String("interval"))) {
            if (!seconds(o.value(QLatin1String("interval")), where + QStringLiteral(".interval"), p.interval))
                return false;
            if (p.interval < SimulatedRadioScript::shortestInterval)
                return fail(where + QStringLiteral(".interval"),
                            QStringLiteral("must be at least %1 seconds").arg(SimulatedRadioScript::shortestInterval));
        }
        if (o.contains(QLatin1String("until"))) {
            double until = 0;
            if (!seconds(o.value(QLatin1String("until")), where + QStringLiteral(".until"), until)) return false;
            if (until < p.start)
                return fail(where + QStringLiteral(".until"),
                            QStringLiteral("is before \"start\": it would never advertise"));
            p.until = until;
        }
        const QJsonValue rssi = o.value(QLatin1String("rssi"));
        const QString rssiWhere = where + QStringLiteral(".rssi");
        const QJsonArray readings = rssi.isArray() ? rssi.toArray() : QJsonArray{rssi};
        if (rssi.isUndefined() || readings.isEmpty())
            return fail(rssiWhere, QStringLiteral("needs at least one signal strength"));
        for (qsizetype i = 0; i < readings.size(); ++i) {
            int value = 0;
            // What a radio can report (BlueZ's RSSI is 16 bits), meaningless values included.
            if (!wholeNumber(readings[i], rssi.isArray() ? QStringLiteral("%1[%2]").arg(rssiWhere).arg(i) : rssiWhere,
                             std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                             QStringLiteral("a signal strength in dBm"), value))
                return false;
            p.rssi.push_back(value);
        }
        AdvertisementData data;
        if (!advertisement(o, where, data)) return false;
        if (!data.isEmpty()) p.peripheral.advertisement = std::make_shared<const AdvertisementData>(std::move(data));
        return true;
    }

    bool script(const QJsonObject& root, SimulatedRadioScript& script) {
        if (!onlyKnownKeys(root, QString(),
                           {QStringLiteral("state"), QStringLiteral("stateChanges"), QStringLiteral("peripherals")}))
            return false;
        if (root.isEmpty())
            return fail(QString(),
                        QStringLiteral("says nothing: give a \"state\", \"stateChanges\" or \"peripherals\""));
        if (root.contains(QLatin1String("state")) &&
            !state(root.value(QLatin1String("state")), QStringLiteral("state"), script.initialState))
            return false;
        if (root.contains(QLatin1String("stateChanges"))) {
            const QJsonValue v = root.value(QLatin1String("stateChanges"));
            if (!v.isArray()) return fail(QStringLiteral("stateChanges"), QStringLiteral("must be a list"));
            const QJsonArray changes = v.toArray();
            for (qsizetype i = 0; i < changes.size(); ++i) {
                const QString where = QStringLiteral("stateChanges[%1]").arg(i);
                if (!changes[i].isObject()) return fail(where, QStringLiteral("must be an object"));
                const QJsonObject o = changes[i].toObject();
                SimulatedRadioScript::StateChange change;
                if (!onlyKnownKeys(o, where, {QStringLiteral("at"), QStringLiteral("state")}) ||
                    !seconds(o.value(QLatin1String("at")), where + QStringLiteral(".at"), change.at) ||
                    !state(o.value(QLatin1String("state")), where + QStringLiteral(".state"), change.state))
                    return false;
                script.stateChanges.push_back(change);
            }
        }
        if (root.contains(QLatin1String("peripherals"))) {
            const QJsonValue v = root.value(QLatin1String("peripherals"));
            if (!v.isArray()) return fail(QStringLiteral("peripherals"), QStringLiteral("must be a list"));
            const QJsonArray list = v.toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                SimulatedRadioScript::Peripheral p;
                if (!peripheral(list[i], i, p)) return false;
                script.peripherals.push_back(std::move(p));
            }
        }
        return true;
    }

  private:
    QString source_;
};

} // namespace

Result<SimulatedRadioScript> SimulatedRadioScript::parse(const QByteArray& json, const QString& source) {
    const auto root = readJsonObject(json, source, BluetoothReason::scriptInvalid);
    if (!root) return root.error();
    ScriptReader reader(source);
    SimulatedRadioScript script;
    if (!reader.script(*root, script)) return *reader.error;
    return script;
}

Result<SimulatedRadioScript> SimulatedRadioScript::load(const QString& path) {
    const auto bytes = readFileBytes(path, BluetoothReason::scriptUnreadable);
    if (!bytes) return bytes.error();
    return parse(*bytes, path);
}

} // namespace lumivex
