#include "WsDiscovery.h"

#include <QXmlStreamReader>

namespace lumivex {

QByteArray WsDiscovery::probe(const QString& messageId) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\" "
               "xmlns:w=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
               "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
               "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\">"
               "<e:Header>"
               "<w:MessageID>%1</w:MessageID>"
               "<w:To e:mustUnderstand=\"true\">urn:schemas-xmlsoap-org:ws:2005:04:discovery</w:To>"
               "<w:Action e:mustUnderstand=\"true\">http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</w:Action>"
               "</e:Header>"
               "<e:Body><d:Probe><d:Types>dn:NetworkVideoTransmitter</d:Types></d:Probe></e:Body>"
               "</e:Envelope>")
        .arg(messageId)
        .toUtf8();
}

bool WsDiscovery::isOnvifMatch(const QByteArray& answer, const QString& messageId) {
    QXmlStreamReader xml(answer);
    bool relates = false, match = false, onvif = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("RelatesTo")) {
            relates = xml.readElementText().trimmed() == messageId;
        } else if (name == QLatin1String("ProbeMatch")) {
            match = true;
        } else if (name == QLatin1String("Types") || name == QLatin1String("Scopes")) {
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            onvif = onvif || text.contains(QLatin1String("NetworkVideoTransmitter")) ||
                    text.contains(QLatin1String("onvif://www.onvif.org/"), Qt::CaseInsensitive);
        }
    }
    return !xml.hasError() && relates && match && onvif;
}

} // namespace lumivex
