#include "ReportJson.h"

#include "ReportSummary.h"
#include "ReportTime.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Platform/Core/UntrustedText.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumivex {

namespace {

QJsonValue optionalText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QString isoDate(const QDateTime& date) {
    return date.toString(Qt::ISODateWithMs);
}

QJsonValue cameraJson(const std::optional<CameraVerdict>& verdict) {
    if (!verdict) return QJsonValue::Null;
    QJsonArray reasons;
    for (const CameraReason& reason : verdict->reasons)
        reasons.append(QJsonObject{{QStringLiteral("code"), reason.code},
                                   {QStringLiteral("argument"), reason.argument},
                                   {QStringLiteral("text"), reason.text()}});
    return QJsonObject{{QStringLiteral("score"), CameraVerdict::scoreCode(verdict->score)},
                       {QStringLiteral("reasons"), reasons}};
}

QJsonObject hostJson(const ReportHost& host) {
    return QJsonObject{{QStringLiteral("group"), host.own ? QStringLiteral("own") : QStringLiteral("other")},
                       {QStringLiteral("name"), optionalText(host.name)},
                       {QStringLiteral("ip"), optionalText(host.ip)},
                       {QStringLiteral("mac"), optionalText(host.mac)},
                       {QStringLiteral("maker"), optionalText(host.maker)},
                       {QStringLiteral("new"), host.isNew},
                       {QStringLiteral("camera"), cameraJson(host.camera)}};
}

QJsonObject deviceJson(const ReportDevice& device) {
    QJsonArray reasons;
    if (device.verdict)
        for (const DeviceReason& reason : device.verdict->reasons)
            reasons.append(QJsonObject{{QStringLiteral("code"), reason.code}, {QStringLiteral("text"), reason.text}});
    const auto metres = estimatedDistanceMeters(device.strongestRssi);
    return QJsonObject{
        {QStringLiteral("group"), device.own ? QStringLiteral("own") : QStringLiteral("other")},
        {QStringLiteral("id"),
         device.id ? QJsonValue(device.id->toString(QUuid::WithoutBraces).toUpper()) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("name"), optionalText(device.name)},
        {QStringLiteral("strongestRssi"),
         device.strongestRssi ? QJsonValue(*device.strongestRssi) : QJsonValue(QJsonValue::Null)},
        // Rounded as the screens would never show more: a centimetre is already more than
        // the estimate knows.
        {QStringLiteral("distanceMeters"),
         metres ? QJsonValue(std::round(*metres * 100) / 100) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("kind"), device.verdict ? QJsonValue(toString(device.verdict->kind)) : QJsonValue::Null},
        {QStringLiteral("reasons"), reasons}};
}

QByteArray pngOf(const ReportSnapshot& snapshot) {
    if (!snapshot.png.isEmpty() || snapshot.picture.isNull()) return snapshot.png;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    snapshot.picture.save(&buffer, "PNG");
    return png;
}

QJsonObject snapshotJson(const ReportSnapshot& snapshot, const std::optional<ScanContext>& context) {
    const QByteArray png = pngOf(snapshot);
    return QJsonObject{{QStringLiteral("taken"), isoDate(inScanZone(snapshot.taken, context))},
                       {QStringLiteral("glints"), snapshot.glints},
                       {QStringLiteral("width"), snapshot.picture.width()},
                       {QStringLiteral("height"), snapshot.picture.height()},
                       {QStringLiteral("sha256"), sha256Hex(png)},
                       {QStringLiteral("png"), QString::fromLatin1(png.toBase64())}};
}

QJsonValue recordedJson(const std::optional<ScanContext>& context) {
    if (!context) return QJsonValue::Null;
    QJsonValue position = QJsonValue::Null;
    if (context->latitude && context->longitude) {
        position = QJsonObject{{QStringLiteral("latitude"), *context->latitude},
                               {QStringLiteral("longitude"), *context->longitude},
                               {QStringLiteral("accuracyMeters"), context->accuracyMeters
                                                                      ? QJsonValue(*context->accuracyMeters)
                                                                      : QJsonValue(QJsonValue::Null)}};
    }
    return QJsonObject{
        {QStringLiteral("position"), position},
        {QStringLiteral("gatewayMac"), optionalText(context->gatewayMac)},
        {QStringLiteral("app"), context->appVersion.isEmpty() ? QJsonValue::Null : QJsonValue(context->appVersion)}};
}

QJsonObject scanJson(const ReportScan& scan) {
    QJsonArray hosts, devices, snapshots;
    for (const ReportHost& host : scan.hosts)
        hosts.append(hostJson(host));
    for (const ReportDevice& device : scan.devices)
        devices.append(deviceJson(device));
    for (const ReportSnapshot& snapshot : scan.snapshots)
        snapshots.append(snapshotJson(snapshot, scan.context));
    const bool zoneKnown = scan.context && !scan.context->timeZone.isEmpty();
    return QJsonObject{
        {QStringLiteral("kind"), toString(scan.kind)},
        {QStringLiteral("date"), isoDate(inScanZone(scan.date, scan.context))},
        {QStringLiteral("dateUtc"), isoDate(scan.date.toUTC())},
        {QStringLiteral("timeZone"), zoneKnown ? QJsonValue(scan.context->timeZone) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("recorded"), recordedJson(scan.context)},
        {QStringLiteral("subnet"), optionalText(scan.subnet)},
        {QStringLiteral("hosts"), hosts},
        {QStringLiteral("devices"), devices},
        {QStringLiteral("snapshots"), snapshots}};
}

void appendEscape(QString& out, char16_t unit) {
    out += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
}

} // namespace

QString toString(ReportScanKind kind) {
    switch (kind) {
    case ReportScanKind::ble:
        return QStringLiteral("ble");
    case ReportScanKind::camera:
        return QStringLiteral("camera");
    case ReportScanKind::wifi:
        break;
    }
    return QStringLiteral("wifi");
}

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString escapeHiddenInJson(const QString& json) {
    QString out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar unit = json[i];
        if (unit.isHighSurrogate() && i + 1 < json.size() && json[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(unit, json[i + 1]);
            if (UntrustedText::isHidden(c)) {
                appendEscape(out, unit.unicode());
                appendEscape(out, json[i + 1].unicode());
            } else {
                out += unit;
                out += json[i + 1];
            }
            ++i;
            continue;
        }
        // Qt has escaped the controls below U+007F; outside strings the text is ASCII, whose
        // line breaks the indented form needs.
        if (unit.unicode() >= 0x7F && UntrustedText::isHidden(unit.unicode()))
            appendEscape(out, unit.unicode());
        else
            out += unit;
    }
    return out;
}

QByteArray reportJson(const EvidenceReport& report, const QString& summary, const QString& language) {
    const ReportFindings findings = findingsOf(report);
    QJsonArray scans;
    for (const ReportScan& scan : report.scans)
        scans.append(scanJson(scan));
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("lumivex-evidence-report")},
        {QStringLiteral("formatVersion"), 1},
        {QStringLiteral("written"), isoDate(report.written.toLocalTime())},
        {QStringLiteral("app"), report.appVersion},
        {QStringLiteral("language"), language},
        {QStringLiteral("summary"), QJsonObject{{QStringLiteral("text"), summary},
                                                {QStringLiteral("likelyCameras"), findings.likelyCameras},
                                                {QStringLiteral("possibleCameras"), findings.possibleCameras},
                                                {QStringLiteral("trackers"), findings.trackers},
                                                {QStringLiteral("hosts"), findings.hosts},
                                                {QStringLiteral("devices"), findings.devices},
                                                {QStringLiteral("snapshots"), findings.snapshots},
                                                {QStringLiteral("glints"), findings.glints}}},
        {QStringLiteral("scans"), scans}};
    const QByteArray plain = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Qt escapes control characters below U+0080 already; the rest are found in the text.
    return escapeHiddenInJson(QString::fromUtf8(plain)).toUtf8();
}

} // namespace lumivex
