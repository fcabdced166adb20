#include "DeviceKindTable.h"

#include "Platform/Bluetooth/BluetoothError.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace lumivex {

namespace {

int severity(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::tracker:
        return 3;
    case DeviceKind::camera:
        return 2;
    case DeviceKind::audio:
        return 1;
    case DeviceKind::unknown:
        break;
    }
    return 0;
}

bool startsWithAny(const QByteArray& data, const std::vector<QByteArray>& prefixes) {
    if (prefixes.empty()) return true;
    for (const auto& prefix : prefixes)
        if (data.startsWith(prefix)) return true;
    return false;
}

// Values that may be one or a list.
QJsonArray oneOrMore(const QJsonValue& v) {
    return v.isArray() ? v.toArray() : QJsonArray{v};
}

class TableReader {
  public:
    explicit TableReader(QString source) : source_(std::move(source)) {}

    std::optional<Error> error;

    bool fail(const QString& where, const QString& problem) {
        if (!error)
            error = Error::make(BluetoothReason::deviceKindsInvalid,
                                QStringLiteral("%1: %2 %3").arg(source_, where, problem));
        return false;
    }

    bool rule(const QJsonValue& value, const QString& where, DeviceKindTable::Rule& rule) {
        if (!value.isObject()) return fail(where, QStringLiteral("must be an object"));
        const QJsonObject o = value.toObject();
        static const QSet<QString> known{QStringLiteral("reason"),       QStringLiteral("kind"),
                                         QStringLiteral("text"),         QStringLiteral("note"),
                                         QStringLiteral("manufacturer"), QStringLiteral("serviceData"),
                                         QStringLiteral("serviceUuid"),  QStringLiteral("dataPrefix"),
                                         QStringLiteral("appearance"),   QStringLiteral("name")};
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.contains(it.key()))
                return fail(where, QStringLiteral("has an unknown field \"%1\"").arg(it.key()));

        rule.reason.code = o.value(QLatin1String("reason")).toString();
        rule.reason.text = o.value(QLatin1String("text")).toString();
        static const QRegularExpression code(QStringLiteral("^[a-z][A-Za-z0-9]*$"));
        if (!code.match(rule.reason.code).hasMatch())
            return fail(where, QStringLiteral("needs a \"reason\" code such as \"findMyOfflineFinding\""));
        if (rule.reason.text.trimmed().isEmpty()) return fail(where, QStringLiteral("needs a \"text\""));
        const QString kind = o.value(QLatin1String("kind")).toString();
        for (DeviceKind k : {DeviceKind::tracker, DeviceKind::camera, DeviceKind::audio})
            if (toString(k) == kind) rule.kind = k;
        if (rule.kind == DeviceKind::unknown)
            return fail(where, QStringLiteral("needs a \"kind\": \"tracker\", \"camera\" or \"audio\""));

        bool anyCondition = false;
        if (o.contains(QLatin1String("manufacturer"))) {
            anyCondition = true;
            rule.manufacturer = AdvertisementData::companyIdentifier(o.value(QLatin1String("manufacturer")).toString());
            if (!rule.manufacturer)
                return fail(where, QStringLiteral("has a \"manufacturer\" that is no company identifier (\"0x004C\")"));
        }
        if (o.contains(QLatin1String("serviceData"))) {
            anyCondition = true;
            rule.serviceData = AdvertisementData::normalizedUuid(o.value(QLatin1String("serviceData")).toString());
            if (rule.serviceData.isEmpty())
                return fail(where, QStringLiteral("has a \"serviceData\" that is no service UUID"));
        }
        if (o.contains(QLatin1String("serviceUuid"))) {
            anyCondition = true;
            for (const auto& v : oneOrMore(o.value(QLatin1String("serviceUuid")))) {
                const QString uuid = AdvertisementData::normalizedUuid(v.toString());
                if (uuid.isEmpty()) return fail(where, QStringLiteral("has a \"serviceUuid\" that is no service UUID"));
                rule.serviceUuids << uuid;
            }
        }
        if (o.contains(QLatin1String("dataPrefix"))) {
            if (!rule.manufacturer && rule.serviceData.isEmpty())
                return fail(where, QStringLiteral("has a \"dataPrefix\" without \"manufacturer\" or \"serviceData\""));
            for (const auto& v : oneOrMore(o.value(QLatin1String("dataPrefix")))) {
                const auto prefix = AdvertisementData::hexBytes(v.toString());
                if (!v.isString() || !prefix || prefix->isEmpty())
                    return fail(where, QStringLiteral("has a \"dataPrefix\" that is not hex bytes"));
                rule.dataPrefixes.push_back(*prefix);
            }
        }
        if (o.contains(QLatin1String("appearance"))) {
            anyCondition = true;
            const QJsonArray range = oneOrMore(o.value(QLatin1String("appearance")));
            const int lowest = range.first().toInt(-1), highest = range.last().toInt(-1);
            if (range.size() > 2 || lowest < 0 || highest > 0xFFFF || highest < lowest)
                return fail(where,
                            QStringLiteral("has an \"appearance\" that is neither a value nor [lowest, highest]"));
            rule.appearance = std::pair{std::uint16_t(lowest), std::uint16_t(highest)};
        }
        if (o.contains(QLatin1String("name"))) {
            anyCondition = true;
            QRegularExpression pattern(o.value(QLatin1String("name")).toString(),
                                       QRegularExpression::CaseInsensitiveOption);
            if (!o.value(QLatin1String("name")).isString() || !pattern.isValid())
                return fail(
                    where,
                    QStringLiteral("has a \"name\" that is no regular expression: %1").arg(pattern.errorString()));
            pattern.optimize();
            rule.name = std::move(pattern);
        }
        if (!anyCondition) return fail(where, QStringLiteral("has no condition: it would match every device"));
        return true;
    }

  private:
    QString source_;
};

} // namespace

bool DeviceKindTable::Rule::matches(const std::optional<QString>& advertisedName, const AdvertisementData* data) const {
    if (name && !(advertisedName && name->match(*advertisedName).hasMatch())) return false;
    if (!manufacturer && serviceData.isEmpty() && serviceUuids.isEmpty() && !appearance) return true; // name only
    if (!data) return false;
    if (manufacturer) {
        const auto it = data->manufacturerData.find(*manufacturer);
        if (it == data->manufacturerData.end() || !startsWithAny(it->second, dataPrefixes)) return false;
    }
    if (!serviceData.isEmpty()) {
        const auto it = data->serviceData.find(serviceData);
        if (it == data->serviceData.end() || (!manufacturer && !startsWithAny(it->second, dataPrefixes))) return false;
    }
    if (!serviceUuids.isEmpty()) {
        bool found = false;
        for (const auto& uuid : serviceUuids)
            found = found || data->serviceUuids.contains(uuid) || data->serviceData.count(uuid);
        if (!found) return false;
    }
    if (appearance &&
        !(data->appearance && *data->appearance >= appearance->first && *data->appearance <= appearance->second))
        return false;
    return true;
}

Result<DeviceKindTable> DeviceKindTable::parse(const QByteArray& json, const QString& source) {
    const auto root = readJsonObject(json, source, BluetoothReason::deviceKindsInvalid);
    if (!root) return root.error();
    const QJsonValue rules = root->value(QLatin1String("rules"));
    if (!rules.isArray())
        return Error::make(BluetoothReason::deviceKindsInvalid,
                           QStringLiteral("%1: must be an object with a list of \"rules\"").arg(source));
    TableReader reader(source);
    DeviceKindTable table;
    QSet<QString> codes;
    const QJsonArray list = rules.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QStringLiteral("rule %1").arg(i + 1);
        Rule rule;
        if (!reader.rule(list[i], where, rule)) return *reader.error;
        // One code, one wording: the catalogue has one text per code.
        if (codes.contains(rule.reason.code)) {
            for (const auto& other : table.rules_)
                if (other.reason.code == rule.reason.code && other.reason.text != rule.reason.text)
                    reader.fail(where,
                                QStringLiteral("words \"%1\" differently from an earlier rule").arg(rule.reason.code));
            if (reader.error) return *reader.error;
        }
        codes.insert(rule.reason.code);
        table.rules_.push_back(std::move(rule));
    }
    return table;
}

Result<DeviceKindTable> DeviceKindTable::load(const QString& path) {
    const auto bytes = readFileBytes(path, BluetoothReason::deviceKindsInvalid, maxFileBytes);
    if (!bytes) return bytes.error();
    return parse(*bytes, path);
}

std::shared_ptr<const DeviceKindTable> DeviceKindTable::shipped() {
    auto table = load(paths::resource(QStringLiteral("bluetooth/device-kinds.json")));
    if (!table) {
        console::print(QStringLiteral("Device kinds: ") + table.error().description());
        return std::make_shared<const DeviceKindTable>();
    }
    return std::make_shared<const DeviceKindTable>(std::move(*table));
}

DeviceVerdict DeviceKindTable::classify(const std::optional<QString>& advertisedName,
                                        const AdvertisementData* data) const {
    DeviceVerdict verdict;
    for (const auto& rule : rules_) {
        if (!rule.matches(advertisedName, data)) continue;
        if (severity(rule.kind) > severity(verdict.kind)) verdict.kind = rule.kind;
        bool known = false;
        for (const auto& r : verdict.reasons)
            known = known || r.code == rule.reason.code;
        if (!known) verdict.reasons.push_back(rule.reason);
    }
    return verdict;
}

} // namespace lumivex
