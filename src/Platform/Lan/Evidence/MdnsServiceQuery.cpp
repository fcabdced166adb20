#include "MdnsServiceQuery.h"

#include "Platform/Lan/DnsMessage.h"

#include <algorithm>

namespace lumivex {

namespace {

QByteArray domainOf(const QString& service) {
    return service.toLatin1().toLower() + QByteArrayLiteral(".local");
}

} // namespace

QByteArray MdnsServiceQuery::query(const std::vector<QString>& services) {
    QList<QByteArray> names;
    for (const QString& service : services)
        names.append(domainOf(service));
    return DnsMessage::ptrQuery(0, names, false);
}

std::vector<QString> MdnsServiceQuery::offered(const QByteArray& answer, const std::vector<QString>& services) {
    std::vector<QString> found;
    const auto parsed = DnsMessage::parse(answer);
    if (!parsed || !parsed->isResponse) return found;
    auto note = [&found](const QString& fact) {
        if (std::find(found.begin(), found.end(), fact) == found.end()) found.push_back(fact);
    };
    for (const QString& service : services) {
        const QByteArray domain = domainOf(service);
        for (const DnsMessage::Pointer& pointer : parsed->pointers) {
            if (pointer.owner.toLower() != domain) continue;
            if (service != QLatin1String("_hap._tcp")) {
                note(service);
                continue;
            }
            // The accessory category ("ci=17", an IP camera) is in the instance's TXT record.
            QString fact = service;
            for (const DnsMessage::Text& text : parsed->texts) {
                if (text.owner.toLower() != pointer.target.toLower()) continue;
                for (const QByteArray& entry : text.strings) {
                    bool ok = false;
                    const int category = entry.startsWith("ci=") ? entry.mid(3).toInt(&ok) : 0;
                    if (ok && category > 0 && category < 1000) fact = service + QStringLiteral(" ci=%1").arg(category);
                }
            }
            note(fact);
        }
    }
    return found;
}

} // namespace lumivex
