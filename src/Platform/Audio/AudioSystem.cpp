#include "AudioSystem.h"

#include "QtAudioSystem.h"
#include "SilentAudioSystem.h"

#include <QtGlobal>

namespace lumivex {

std::unique_ptr<AudioSystem> AudioSystem::create(const QString& spec) {
    if (spec == QStringLiteral("silent")) return std::make_unique<SilentAudioSystem>();
    return std::make_unique<QtAudioSystem>();
}

QString AudioSystem::defaultSpec() {
    const QString spec = qEnvironmentVariable("LUMIVEX_AUDIO");
    return spec.isEmpty() ? QStringLiteral("system") : spec;
}

} // namespace lumivex
