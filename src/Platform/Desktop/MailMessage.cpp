#include "MailMessage.h"

namespace lumivex {

namespace {
// Percent-encodes everything but the unreserved characters (RFC 3986), as RFC 6068 asks of
// header values: a line break becomes %0A and a space %20.
QString encoded(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}
} // namespace

QUrl MailMessage::mailtoUrl() const {
    QStringList addresses;
    for (const auto& recipient : recipients)
        addresses << QString::fromLatin1(recipient.trimmed().toUtf8().toPercentEncoding("@"));
    QStringList fields;
    if (!subject.isEmpty()) fields << QStringLiteral("subject=") + encoded(subject);
    if (!body.isEmpty()) fields << QStringLiteral("body=") + encoded(body);
    QString text = QStringLiteral("mailto:") + addresses.join(QLatin1Char(','));
    if (!fields.isEmpty()) text += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return QUrl(text, QUrl::StrictMode);
}

} // namespace lumivex
