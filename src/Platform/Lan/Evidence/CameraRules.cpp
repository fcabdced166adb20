#include "CameraRules.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Core/LocalFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace lumivex {

namespace {

constexpr int heaviestRule = 100;

Error malformed(const QString& detail) {
    return Error::make(CameraEvidenceReason::rulesMalformed, QStringLiteral("The camera rules are damaged."), detail);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber();
}

// Whole words of `text` spell `words` (both compared ignoring case).
bool containsWords(const QString& text, const QString& words) {
    if (words.isEmpty()) return false;
    for (qsizetype at = text.indexOf(words, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(words, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + words.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end])))
            return true;
    }
    return false;
}

// A JSON array of port numbers, each from 1 to 65535, none twice.
Result<std::vector<std::uint16_t>> portsOf(const QJsonValue& value, const QString& where) {
    if (!value.isArray()) return malformed(where + QStringLiteral(" is not a list of ports"));
    std::vector<std::uint16_t> ports;
    for (const QJsonValue& item : value.toArray()) {
        const double number = item.toDouble(-1);
        if (!item.isDouble() || number != double(int(number)) || number < 1 || number > 65535)
            return malformed(where + QStringLiteral(" holds something that is not a port"));
        const auto port = std::uint16_t(number);
        if (std::find(ports.begin(), ports.end(), port) != ports.end())
            return malformed(where + QStringLiteral(" lists port %1 twice").arg(port));
        ports.push_back(port);
    }
    return ports;
}

Result<int> integerOf(const QJsonObject& object, const char* key, int least, int most, const QString& where) {
    const QJsonValue value = object.value(QLatin1String(key));
    const double number = value.toDouble(-1e9);
    if (!value.isDouble() || number != double(int(number)) || number < least || number > most)
        return malformed(QStringLiteral("%1: \"%2\" must be a whole number from %3 to %4")
                             .arg(where, QLatin1String(key))
                             .arg(least)
                             .arg(most));
    return int(number);
}

} // namespace

QString CameraRules::bundledPath() {
    return paths::resource(QStringLiteral("lan/camera-rules.json"));
}

Result<CameraRules> CameraRules::load(const QString& path) {
    const auto content = LocalFile::read(path, 4 << 20);
    if (!content)
        return Error::make(CameraEvidenceReason::rulesUnreadable, QStringLiteral("The camera rules cannot be read."),
                           content.error().message);
    auto rules = parse(*content);
    if (!rules) {
        Error error = rules.error();
        error.detail = path + QStringLiteral(": ") + error.detail;
        return error;
    }
    return rules;
}

Result<CameraRules> CameraRules::parse(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject())
        return malformed(parseError.error != QJsonParseError::NoError
                             ? QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset)
                             : QStringLiteral("the file is not a JSON object"));
    const QJsonObject root = document.object();
    CameraRules rules;

    const QJsonObject verdicts = root.value(QLatin1String("verdicts")).toObject();
    const auto possible = integerOf(verdicts, "possible", 1, heaviestRule, QStringLiteral("verdicts"));
    if (!possible) return possible.error();
    const auto likely = integerOf(verdicts, "likely", *possible, heaviestRule, QStringLiteral("verdicts"));
    if (!likely) return likely.error();
    rules.possibleFrom_ = *possible;
    rules.likelyFrom_ = *likely;

    const QJsonObject probe = root.value(QLatin1String("probe")).toObject();
    auto ports = portsOf(probe.value(QLatin1String("ports")), QStringLiteral("probe.ports"));
    if (!ports) return ports.error();
    if (ports->empty() || ports->size() > mostPorts)
        return malformed(QStringLiteral("probe.ports must list from 1 to %1 ports").arg(mostPorts));
    auto rtspPorts = portsOf(probe.value(QLatin1String("rtspPorts")), QStringLiteral("probe.rtspPorts"));
    if (!rtspPorts) return rtspPorts.error();
    for (std::uint16_t port : *rtspPorts)
        if (std::find(ports->begin(), ports->end(), port) == ports->end())
            return malformed(QStringLiteral("probe.rtspPorts: port %1 is not among probe.ports").arg(port));
    rules.ports_ = std::move(*ports);
    rules.rtspPorts_ = std::move(*rtspPorts);

    static const QRegularExpression serviceName(QStringLiteral("^_[a-z0-9-]{1,30}\\._(tcp|udp)$"));
    const QJsonArray services = probe.value(QLatin1String("mdnsServices")).toArray();
    if (services.size() > qsizetype(mostServices))
        return malformed(QStringLiteral("probe.mdnsServices lists more than %1 services").arg(mostServices));
    for (const QJsonValue& service : services) {
        const QString name = service.toString();
        if (!serviceName.match(name).hasMatch())
            return malformed(
                QStringLiteral("probe.mdnsServices: \"%1\" is not a service name like _rtsp._tcp").arg(name));
        rules.mdnsServices_.push_back(name);
    }

    static const QRegularExpression codeName(QStringLiteral("^[A-Za-z][A-Za-z0-9]{0,40}$"));
    static const std::map<QString, Match> matchNames{
        {QStringLiteral("equals"), Match::equals},
        {QStringLiteral("contains"), Match::contains},
        {QStringLiteral("words"), Match::words},
    };
    std::map<QString, QString> wordingOfCode;
    const QJsonArray list = root.value(QLatin1String("rules")).toArray();
    if (list.isEmpty()) return malformed(QStringLiteral("there are no rules"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject object = list[i].toObject();
        const QString where = QStringLiteral("rule %1").arg(i + 1);
        Rule rule;
        const auto fact = cameraFactKindNamed(object.value(QLatin1String("fact")).toString());
        if (!fact) return malformed(where + QStringLiteral(": unknown fact"));
        rule.fact = *fact;
        const QString match = object.value(QLatin1String("match")).toString(QStringLiteral("equals"));
        const auto named = matchNames.find(match);
        if (named == matchNames.end()) return malformed(where + QStringLiteral(": unknown match \"%1\"").arg(match));
        rule.match = named->second;
        for (const QJsonValue& value : object.value(QLatin1String("values")).toArray()) {
            // Ports may be written as numbers.
            const QString text = value.isDouble() ? QString::number(value.toInt()) : value.toString();
            if (text.isEmpty()) return malformed(where + QStringLiteral(": an empty value"));
            rule.values.push_back(text);
        }
        const auto weight = integerOf(object, "weight", 1, heaviestRule, where);
        if (!weight) return weight.error();
        rule.weight = *weight;
        rule.reason = object.value(QLatin1String("reason")).toString();
        rule.english = object.value(QLatin1String("text")).toString();
        if (!codeName.match(rule.reason).hasMatch())
            return malformed(where + QStringLiteral(": \"reason\" must be a code like rtspAnswer"));
        if (rule.english.trimmed().isEmpty()) return malformed(where + QStringLiteral(": no \"text\""));
        // A code is one entry in the catalogue: it cannot have two wordings.
        const auto [known, added] = wordingOfCode.emplace(rule.reason, rule.english);
        if (!added && known->second != rule.english)
            return malformed(where + QStringLiteral(": reason %1 is worded differently elsewhere").arg(rule.reason));
        rules.rules_.push_back(std::move(rule));
    }
    return rules;
}

bool CameraRules::matches(const Rule& rule, const CameraFact& fact) {
    if (fact.kind != rule.fact) return false;
    if (rule.values.empty()) return true;
    return std::any_of(rule.values.begin(), rule.values.end(), [&](const QString& value) {
        switch (rule.match) {
        case Match::equals:
            return fact.value.compare(value, Qt::CaseInsensitive) == 0;
        case Match::contains:
            return fact.value.contains(value, Qt::CaseInsensitive);
        case Match::words:
            return containsWords(fact.value, value);
        }
        return false;
    });
}

CameraVerdict CameraRules::judge(const CameraEvidence& evidence) const {
    CameraVerdict verdict;
    verdict.evidence = evidence;
    std::vector<std::pair<int, CameraReason>> weighed;
    for (const Rule& rule : rules_) {
        bool matched = false;
        for (const CameraFact& fact : evidence.facts) {
            if (!matches(rule, fact)) continue;
            matched = true;
            weighed.push_back({rule.weight, CameraReason{rule.reason, fact.value, rule.english}});
        }
        if (matched) verdict.points += rule.weight;
    }
    verdict.score = verdict.points >= likelyFrom_     ? CameraScore::likely
                    : verdict.points >= possibleFrom_ ? CameraScore::possible
                                                      : CameraScore::noSign;
    // "No sign" with a reason beside it would contradict itself: weak signs count only together.
    if (verdict.score == CameraScore::noSign) return verdict;
    std::stable_sort(weighed.begin(), weighed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [weight, reason] : weighed)
        verdict.reasons.push_back(std::move(reason));
    return verdict;
}

} // namespace lumivex
