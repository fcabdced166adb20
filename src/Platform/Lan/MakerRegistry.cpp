#include "MakerRegistry.h"

#include "Platform/Core/LocalFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace lumivex {

namespace {

// Appends the organisation name field (the third) of a registry line to `names`, quotes
// removed; the line is "Registry,Assignment,Organization Name,Organization Address".
void appendMaker(std::string& names, const char* p, const char* end) {
    if (p < end && *p == '"') {
        for (++p; p < end; ++p) {
            if (*p == '"') {
                if (p + 1 < end && p[1] == '"') {
                    names += '"';
                    ++p;
                } else {
                    break;
                }
            } else {
                names += *p;
            }
        }
    } else {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', size_t(end - p)));
        names.append(p, comma ? comma : end);
    }
}

std::uint64_t macBits(const MakerRegistry::Mac& mac) {
    std::uint64_t v = 0;
    for (auto b : mac)
        v = (v << 8) | b;
    return v;
}

} // namespace

MakerRegistry::MakerRegistry(const QString& directory) {
    for (const char* file : {"oui.csv", "mam.csv", "oui36.csv", "iab.csv"})
        load(directory + QLatin1Char('/') + QLatin1String(file));
    for (Blocks* blocks : {&blocks24_, &blocks28_, &blocks36_}) {
        // A block listed twice keeps its first name.
        std::stable_sort(blocks->begin(), blocks->end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        blocks->erase(std::unique(blocks->begin(), blocks->end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      blocks->end());
    }
}

const MakerRegistry& MakerRegistry::shared() {
    static const MakerRegistry registry(
        qEnvironmentVariable("LUMIVEX_IEEE_DATA", QStringLiteral("/usr/share/ieee-data")));
    return registry;
}

void MakerRegistry::load(const QString& path) {
    // The registries are a few MB; a name pointed at a device or a pipe is passed over.
    const auto read = LocalFile::read(path, 256LL << 20);
    if (!read) return;
    const QByteArray& content = *read;
    const char* p = content.constData();
    const char* const end = p + content.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol) eol = end;
        // Registry names never hold a comma; the assignment is plain hex.
        const char* comma = static_cast<const char*>(std::memchr(p, ',', size_t(eol - p)));
        if (comma) {
            const char* hex = comma + 1;
            const char* hexEnd = hex;
            std::uint64_t prefix = 0;
            while (hexEnd < eol && std::isxdigit(static_cast<unsigned char>(*hexEnd))) {
                const char c = *hexEnd++;
                prefix = (prefix << 4) | std::uint64_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            if (hexEnd < eol && *hexEnd == ',') {
                auto* blocks = hexEnd - hex == 6   ? &blocks24_
                               : hexEnd - hex == 7 ? &blocks28_
                               : hexEnd - hex == 9 ? &blocks36_
                                                   : nullptr;
                if (blocks) {
                    const auto offset = std::uint32_t(names_.size());
                    appendMaker(names_, hexEnd + 1, eol);
                    names_ += '\0';
                    blocks->emplace_back(prefix, offset);
                }
            }
        }
        p = eol + 1;
    }
}

std::optional<QString> MakerRegistry::find(const Blocks& blocks, std::uint64_t prefix) const {
    const auto it = std::lower_bound(blocks.begin(), blocks.end(), prefix,
                                     [](const auto& b, std::uint64_t p) { return b.first < p; });
    if (it == blocks.end() || it->first != prefix) return std::nullopt;
    const QString name = QString::fromUtf8(names_.c_str() + it->second).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> MakerRegistry::makerOf(const Mac& mac) const {
    if (isLocallyAdministered(mac)) return std::nullopt;
    const std::uint64_t bits = macBits(mac);
    if (auto maker = find(blocks36_, bits >> 12)) return maker;
    if (auto maker = find(blocks28_, bits >> 20)) return maker;
    return find(blocks24_, bits >> 24);
}

} // namespace lumivex
