#include "MakerRegistry.h"

#include <QFile>

namespace lumivex {

namespace {

// The first `count` comma-separated fields of a CSV line, with quoted fields unescaped.
QList<QByteArray> csvFields(const QByteArray& line, int count) {
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && fields.size() < count; ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (fields.size() < count) fields.append(field);
    return fields;
}

std::uint64_t macBits(const MakerRegistry::Mac& mac) {
    std::uint64_t v = 0;
    for (auto b : mac) v = (v << 8) | b;
    return v;
}

} // namespace

MakerRegistry::MakerRegistry(const QString& directory) {
    for (const char* file : {"oui.csv", "mam.csv", "oui36.csv", "iab.csv"})
        load(directory + QLatin1Char('/') + QLatin1String(file));
}

const MakerRegistry& MakerRegistry::shared() {
    static const MakerRegistry registry(qEnvironmentVariable("LUMIVEX_IEEE_DATA", QStringLiteral("/usr/share/ieee-data")));
    return registry;
}

void MakerRegistry::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray content = file.readAll();
    for (const QByteArray& raw : content.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        const QList<QByteArray> fields = csvFields(line, 3);
        if (fields.size() < 3) continue;
        const QByteArray assignment = fields[1].trimmed();
        bool ok = false;
        const std::uint64_t prefix = assignment.toULongLong(&ok, 16);
        const QString maker = QString::fromUtf8(fields[2]).trimmed();
        if (!ok || maker.isEmpty()) continue; // also skips the header line
        switch (assignment.size()) {
        case 6: blocks24_.emplace(prefix, maker); break;
        case 7: blocks28_.emplace(prefix, maker); break;
        case 9: blocks36_.emplace(prefix, maker); break;
        default: break;
        }
    }
}

std::optional<QString> MakerRegistry::makerOf(const Mac& mac) const {
    if (isLocallyAdministered(mac)) return std::nullopt;
    const std::uint64_t bits = macBits(mac);
    if (auto it = blocks36_.find(bits >> 12); it != blocks36_.end()) return it->second;
    if (auto it = blocks28_.find(bits >> 20); it != blocks28_.end()) return it->second;
    if (auto it = blocks24_.find(bits >> 24); it != blocks24_.end()) return it->second;
    return std::nullopt;
}

} // namespace lumivex
