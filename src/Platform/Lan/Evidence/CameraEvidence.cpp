#include "CameraEvidence.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumivex {

namespace {

constexpr std::array<std::pair<CameraFactKind, const char*>, 6> kindNames{{
    {CameraFactKind::maker, "maker"},
    {CameraFactKind::openPort, "openPort"},
    {CameraFactKind::rtsp, "rtsp"},
    {CameraFactKind::onvif, "onvif"},
    {CameraFactKind::mdns, "mdns"},
    {CameraFactKind::upnp, "upnp"},
}};

} // namespace

QString cameraFactKindName(CameraFactKind kind) {
    for (const auto& [k, name] : kindNames)
        if (k == kind) return QString::fromLatin1(name);
    return {};
}

std::optional<CameraFactKind> cameraFactKindNamed(const QString& name) {
    for (const auto& [kind, n] : kindNames)
        if (name == QLatin1String(n)) return kind;
    return std::nullopt;
}

void CameraEvidence::add(CameraFactKind kind, const QString& value) {
    if (!contains(kind, value)) facts.push_back({kind, value});
}

void CameraEvidence::add(const CameraEvidence& other) {
    for (const CameraFact& fact : other.facts)
        add(fact.kind, fact.value);
}

bool CameraEvidence::contains(CameraFactKind kind, const QString& value) const {
    return std::any_of(facts.begin(), facts.end(),
                       [&](const CameraFact& f) { return f.kind == kind && f.value == value; });
}

} // namespace lumivex
