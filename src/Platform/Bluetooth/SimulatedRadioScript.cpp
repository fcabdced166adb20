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

// Where a field is ("peripherals[2].start"), written out only when something is wrong with
// it: a crowd's script has a hundred thousand peripherals, each read in a few microseconds.
// A path refers to its parent, so it lives no longer than the call it is made for.
class Where {
  public:
    Where() = default; // the script itself
    explicit Where(QLatin1String root) : name_(root) {}
    Where item(qsizetype index) const {
        Where w;
        w.parent_ = this;
        w.index_ = index;
        return w;
    }
    Where field(QLatin1String name) const {
        Where w;
        w.parent_ = this;
        w.name_ = name;
        w.dot_ = true;
        return w;
    }
    Where key(const QString& key) const {
        Where w;
        w.parent_ = this;
        w.key_ = &key;
        return w;
    }
    bool isScript() const { return !parent_ && name_.isEmpty(); }
    QString text() const {
        QString t = parent_ ? parent_->text() : QString();
        if (index_ >= 0) t += QStringLiteral("[%1]").arg(index_);
        if (!name_.isEmpty()) t += (dot_ ? QStringLiteral(".") : QString()) + name_;
        if (key_) t += QLatin1Char('.') + *key_;
        return t;
    }

  private:
    const Where* parent_ = nullptr;
    QLatin1String name_;
    bool dot_ = false;
    qsizetype index_ = -1;
    const QString* key_ = nullptr;
};

// Reads one script, stopping at the first problem, which it words with the file and the
// path of the field ("peripherals[2].start").
class ScriptReader {
  public:
    explicit ScriptReader(QString source) : source_(std::move(source)) {}

    std::optional<Error> error;

    bool fail(const Where& where, const QString& problem) {
        if (!error) {
            const QString subject = where.isScript() ? QStringLiteral("the script") : quoted(where.text());
            error =
                Error::make(BluetoothReason::scriptInvalid, QStringLiteral("%1: %2 %3").arg(source_, subject, problem));
        }
        return false;
    }

    bool onlyKnownKeys(const QJsonObject& o, const Where& where, const QSet<QString>& known) {
        // Counted first, without making a string of every key: the usual object passes here.
        qsizetype found = 0;
        for (const QString& key : known)
            found += o.contains(key);
        if (found == o.size()) return true;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(where, QStringLiteral("has an unknown field %1").arg(quoted(it.key())));
        }
        return true;
    }

    bool state(const QJsonValue& v, const Where& where, CentralManagerState& out) {
        const auto s = v.isString() ? stateFromName(v.toString()) : std::nullopt;
        if (!s)
            return fail(where, QStringLiteral("must be one of \"unknown\", \"resetting\", \"unsupported\", "
                                              "\"unauthorized\", \"poweredOff\", \"poweredOn\""));
        out = *s;
        return true;
    }

    // A moment or a duration in seconds: hand-written, so anything that would make the
    // radio misbehave (negative, a timer overflowing, a loop spinning) is refused.
    bool seconds(const QJsonValue& v, const Where& where, double& out) {
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < 0 ||
            v.toDouble() > SimulatedRadioScript::longestTime)
            return fail(
                where,
                QStringLiteral("must be a number of seconds from 0 to %1").arg(SimulatedRadioScript::longestTime));
        out = v.toDouble();
        return true;
    }

    bool wholeNumber(const QJsonValue& v, const Where& where, double lowest, double highest, const char* what,
                     int& out) {
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d || d < lowest || d > highest)
            return fail(where, QStringLiteral("must be %1, a whole number from %2 to %3")
                                   .arg(QLatin1String(what))
                                   .arg(lowest)
                                   .arg(highest));
        out = int(d);
        return true;
    }

    bool hexBytes(const QJsonValue& v, const Where& where, QByteArray& out) {
        const auto bytes = v.isString() ? AdvertisementData::hexBytes(v.toString()) : std::nullopt;
        if (!bytes) return fail(where, QStringLiteral("must be bytes in hexadecimal, such as \"12 19 10\""));
        out = *bytes;
        return true;
    }

    bool serviceUuid(const QString& text, const Where& where, QString& out) {
        out = AdvertisementData::normalizedUuid(text);
        if (out.isEmpty())
            return fail(where,
                        QStringLiteral("must be a service UUID (\"fd5a\" or a full UUID), not %1").arg(quoted(text)));
        return true;
    }

    // `field`, if given: an object of hex bytes by a key that `readKey` reads (none: no key).
    template <typename Key, typename ReadKey>
    bool byteDictionary(const QJsonObject& o, const Where& where, const char* field, const char* keyKind,
                        ReadKey readKey, std::map<Key, QByteArray>& out) {
        const auto v = o.constFind(QLatin1String(field));
        if (v == o.constEnd()) return true;
        const Where at = where.field(QLatin1String(field));
        const QString kind = QLatin1String(keyKind);
        if (!v->isObject()) return fail(at, QStringLiteral("must be an object of hex bytes by %1").arg(kind));
        const QJsonObject entries = v->toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const QString name = it.key();
            const std::optional<Key> key = readKey(name);
            if (!key) return fail(at, QStringLiteral("has %1, which is no %2").arg(quoted(name), kind));
            QByteArray bytes;
            if (!hexBytes(it.value(), at.key(name), bytes)) return false;
            out[*key] = bytes;
        }
        return true;
    }

    bool advertisement(const QJsonObject& o, const Where& where, AdvertisementData& data) {
        if (!byteDictionary(o, where, "manufacturerData", "company identifier (\"0x004C\")",
                            &AdvertisementData::companyIdentifier, data.manufacturerData))
            return false;
        const auto uuid = [](const QString& key) {
            const QString normalized = AdvertisementData::normalizedUuid(key);
            return normalized.isEmpty() ? std::nullopt : std::optional(normalized);
        };
        if (!byteDictionary(o, where, "serviceData", "service UUID (\"fd5a\" or a full UUID)", uuid, data.serviceData))
            return false;
        if (const auto v = o.constFind(QLatin1String("serviceUuids")); v != o.constEnd()) {
            const Where at = where.field(QLatin1String("serviceUuids"));
            if (!v->isArray()) return fail(at, QStringLiteral("must be a list of service UUIDs"));
            const QJsonArray list = v->toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const Where item = at.item(i);
                if (!list[i].isString()) return fail(item, QStringLiteral("must be a service UUID"));
                QString uuid;
                if (!serviceUuid(list[i].toString(), item, uuid)) return false;
                data.serviceUuids << uuid;
            }
        }
        if (const auto v = o.constFind(QLatin1String("appearance")); v != o.constEnd()) {
            int appearance = 0;
            if (!wholeNumber(*v, where.field(QLatin1String("appearance")), 0, 0xFFFF, "the GAP appearance", appearance))
                return false;
            data.appearance = std::uint16_t(appearance);
        }
        return true;
    }

    bool peripheral(const QJsonValue& value, const Where& where, qsizetype index, SimulatedRadioScript::Peripheral& p) {
        static const QSet<QString> known{QStringLiteral("id"),
                                         QStringLiteral("name"),
                                         QStringLiteral("start"),
                                         QStringLiteral("interval"),
                                         QStringLiteral("until"),
                                         QStringLiteral("rssi"),
                                         QStringLiteral("manufacturerData"),
                                         QStringLiteral("serviceData"),
                                         QStringLiteral("serviceUuids"),
                                         QStringLiteral("appearance")};
        if (!value.isObject()) return fail(where, QStringLiteral("must be an object"));
        const QJsonObject o = value.toObject();
        if (!onlyKnownKeys(o, where, known)) return false;
        if (const auto v = o.constFind(QLatin1String("name")); v != o.constEnd()) {
            if (!v->isString()) return fail(where.field(QLatin1String("name")), QStringLiteral("must be text"));
            p.peripheral.name = v->toString();
        }
        if (const auto v = o.constFind(QLatin1String("id")); v != o.constEnd()) {
            p.peripheral.identifier = QUuid::fromString(v->toString());
            if (p.peripheral.identifier.isNull())
                return fail(where.field(QLatin1String("id")), QStringLiteral("must be a UUID"));
        } else {
            // Stable across runs of the same script, so tracked devices survive a restart.
            static const QUuid ns = QUuid::fromString(QLatin1String("6b0d1e52-3c0a-4f57-9d55-2f0c3b7a9e41"));
            p.peripheral.identifier =
                QUuid::createUuidV5(ns, QString::number(index) + u'/' + p.peripheral.name.value_or(QString()));
        }
        if (const auto v = o.constFind(QLatin1String("start"));
            v != o.constEnd() && !seconds(*v, where.field(QLatin1String("start")), p.start))
            return false;
        if (const auto v = o.constFind(QLatin1String("interval")); v != o.constEnd()) {
            if (!seconds(*v, where.field(QLatin1String("interval")), p.interval)) return false;
            if (p.interval < SimulatedRadioScript::shortestInterval)
                return fail(where.field(QLatin1String("interval")),
                            QStringLiteral("must be at least %1 seconds").arg(SimulatedRadioScript::shortestInterval));
        }
        if (const auto v = o.constFind(QLatin1String("until")); v != o.constEnd()) {
            double until = 0;
            if (!seconds(*v, where.field(QLatin1String("until")), until)) return false;
            if (until < p.start)
                return fail(where.field(QLatin1String("until")),
                            QStringLiteral("is before \"start\": it would never advertise"));
            p.until = until;
        }
        const QJsonValue rssi = o.value(QLatin1String("rssi"));
        const Where rssiWhere = where.field(QLatin1String("rssi"));
        if (rssi.isArray()) {
            const QJsonArray readings = rssi.toArray();
            if (readings.isEmpty()) return fail(rssiWhere, QStringLiteral("needs at least one signal strength"));
            p.rssi.reserve(std::size_t(readings.size()));
            for (qsizetype i = 0; i < readings.size(); ++i)
                if (!reading(readings[i], rssiWhere.item(i), p)) return false;
        } else {
            if (rssi.isUndefined()) return fail(rssiWhere, QStringLiteral("needs at least one signal strength"));
            if (!reading(rssi, rssiWhere, p)) return false;
        }
        AdvertisementData data;
        if (!advertisement(o, where, data)) return false;
        if (!data.isEmpty()) p.peripheral.advertisement = std::make_shared<const AdvertisementData>(std::move(data));
        return true;
    }

    // What a radio can report (BlueZ's RSSI is 16 bits), meaningless values included.
    bool reading(const QJsonValue& v, const Where& where, SimulatedRadioScript::Peripheral& p) {
        int value = 0;
        if (!wholeNumber(v, where, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                         "a signal strength in dBm", value))
            return false;
        p.rssi.push_back(value);
        return true;
    }

    bool script(const QJsonObject& root, SimulatedRadioScript& script) {
        static const QSet<QString> known{QStringLiteral("state"), QStringLiteral("stateChanges"),
                                         QStringLiteral("peripherals")};
        static const QSet<QString> knownChange{QStringLiteral("at"), QStringLiteral("state")};
        const Where top;
        if (!onlyKnownKeys(root, top, known)) return false;
        if (root.isEmpty())
            return fail(top, QStringLiteral("says nothing: give a \"state\", \"stateChanges\" or \"peripherals\""));
        if (root.contains(QLatin1String("state")) &&
            !state(root.value(QLatin1String("state")), Where(QLatin1String("state")), script.initialState))
            return false;
        if (root.contains(QLatin1String("stateChanges"))) {
            const Where changesWhere(QLatin1String("stateChanges"));
            const QJsonValue v = root.value(QLatin1String("stateChanges"));
            if (!v.isArray()) return fail(changesWhere, QStringLiteral("must be a list"));
            const QJsonArray changes = v.toArray();
            for (qsizetype i = 0; i < changes.size(); ++i) {
                const Where where = changesWhere.item(i);
                if (!changes[i].isObject()) return fail(where, QStringLiteral("must be an object"));
                const QJsonObject o = changes[i].toObject();
                SimulatedRadioScript::StateChange change;
                if (!onlyKnownKeys(o, where, knownChange) ||
                    !seconds(o.value(QLatin1String("at")), where.field(QLatin1String("at")), change.at) ||
                    !state(o.value(QLatin1String("state")), where.field(QLatin1String("state")), change.state))
                    return false;
                script.stateChanges.push_back(change);
            }
        }
        if (root.contains(QLatin1String("peripherals"))) {
            const Where listWhere(QLatin1String("peripherals"));
            const QJsonValue v = root.value(QLatin1String("peripherals"));
            if (!v.isArray()) return fail(listWhere, QStringLiteral("must be a list"));
            const QJsonArray list = v.toArray();
            script.peripherals.reserve(std::size_t(list.size()));
            for (qsizetype i = 0; i < list.size(); ++i) {
                SimulatedRadioScript::Peripheral p;
                if (!peripheral(list[i], listWhere.item(i), i, p)) return false;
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
    const auto bytes = readFileBytes(path, BluetoothReason::scriptUnreadable, maxFileBytes);
    if (!bytes) return bytes.error();
    return parse(*bytes, path);
}

} // namespace lumivex
