#include "RtspOptions.h"

#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/UntrustedText.h"
#include "Platform/Lan/Ipv4.h"

#include <algorithm>

namespace lumivex {

QByteArray RtspOptions::request(std::uint32_t address, std::uint16_t port, const QString& userAgent) {
    // The agent comes from the settings: a line break in it would add a header line of its own.
    const QString agent =
        UntrustedText::firstLineBreakingControl(userAgent) < 0 ? userAgent : ProductConfig::plainUserAgent();
    return QStringLiteral("OPTIONS rtsp://%1:%2/ RTSP/1.0\r\nCSeq: 1\r\nUser-Agent: %3\r\n\r\n")
        .arg(ipv4::toString(address), QString::number(port), agent)
        .toUtf8();
}

RtspOptions::Answer RtspOptions::judge(const QByteArray& received) {
    // "RTSP/" and a major version digit.
    static const QByteArray prefix = QByteArrayLiteral("RTSP/");
    const qsizetype known = std::min(received.size(), prefix.size());
    if (received.left(known) != prefix.left(known)) return Answer::other;
    if (received.size() <= prefix.size()) return Answer::incomplete;
    const char digit = received[prefix.size()];
    return digit >= '1' && digit <= '9' ? Answer::rtsp : Answer::other;
}

} // namespace lumivex
