#include "SsdpSearch.h"

#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/UntrustedText.h"

#include <QRegularExpression>

namespace lumivex {

QByteArray SsdpSearch::request(const QString& userAgent) {
    // The agent comes from the settings: a line break in it would add a header line of its own.
    const QString agent =
        UntrustedText::firstLineBreakingControl(userAgent) < 0 ? userAgent : ProductConfig::plainUserAgent();
    // MX 1: devices answer within a second, inside the time the evidence waits for answers.
    return QStringLiteral("M-SEARCH * HTTP/1.1\r\n"
                          "HOST: 239.255.255.250:1900\r\n"
                          "MAN: \"ssdp:discover\"\r\n"
                          "MX: 1\r\n"
                          "ST: ssdp:all\r\n"
                          "USER-AGENT: %1\r\n"
                          "\r\n")
        .arg(agent)
        .toUtf8();
}

std::optional<QString> SsdpSearch::deviceType(const QByteArray& answer) {
    const QList<QByteArray> lines = answer.split('\n');
    if (lines.isEmpty() || !lines.first().startsWith("HTTP/1.1 200")) return std::nullopt;
    // Only the type's name is kept, and only when it is a plain word: it may be shown.
    static const QRegularExpression type(
        QStringLiteral("^urn:[A-Za-z0-9.-]{1,64}:device:([A-Za-z0-9_.-]{1,64}):[0-9]{1,4}$"));
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "st") continue;
        const auto found = type.match(QString::fromLatin1(line.mid(colon + 1).trimmed()));
        if (found.hasMatch()) return found.captured(1);
    }
    return std::nullopt;
}

} // namespace lumivex
