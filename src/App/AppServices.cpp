#include "AppServices.h"

#include "UI/Alert/AlertManager.h"
#include "Manager/Mail/MailComposer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Desktop/DesktopHandOff.h"

namespace lumivex {

AppServices::AppServices(Parts parts, std::shared_ptr<DesktopHandOff> desktop)
    : Services(std::move(parts)), desktop_(std::move(desktop)), alerts_(std::make_unique<AlertManager>()) {}

AppServices::~AppServices() = default;

const std::shared_ptr<MailComposer>& AppServices::mailComposer() {
    if (!mailComposer_)
        mailComposer_ = std::make_shared<MailComposer>(desktop_, productConfig().value(QStringLiteral("supportEmail")),
                                                       SystemInfo::current());
    return mailComposer_;
}

const std::shared_ptr<AudioSystem>& AppServices::audio() {
    if (!audio_) audio_ = AudioSystem::create(AudioSystem::defaultSpec());
    return audio_;
}

AlertPresenter& AppServices::alerts() {
    return *alerts_;
}

} // namespace lumivex
