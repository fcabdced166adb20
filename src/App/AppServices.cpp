#include "AppServices.h"

#include "Flows/Watch/WatchController.h"
#include "Manager/Bluetooth/LocationManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/Mail/MailComposer.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Desktop/DesktopHandOff.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "Platform/Notifications/DesktopNotifications.h"
#include "UI/Alert/AlertManager.h"

namespace lumivex {

AppServices::AppServices(Parts parts, std::shared_ptr<DesktopHandOff> desktop)
    : Services(std::move(parts)), desktop_(std::move(desktop)), alerts_(std::make_unique<AlertManager>()) {}

AppServices::~AppServices() {
    // The watch's radio and store go before the services they were made from.
    watch_.reset();
}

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

WatchController& AppServices::watch() {
    if (!watch_) {
        WatchController::Dependencies d;
        d.scheduler = Scheduler::current();
        d.preferences = preferencesPointer();
        d.storePath = storePath();
        d.radio = [this](CentralManagerDelegate& delegate) { return makeCentralManager(delegate); };
        d.location = locationManager()->locationManager();
        // The user's own devices: the tracked ones, read once per scan at most.
        d.isOwnDevice = [this](const QUuid& id) {
            for (const auto& device : deviceRepository()->fetchAll())
                if (device->id == id) return true;
            return false;
        };
        d.notifications = [] { return std::make_shared<DesktopNotifications>(); };
        watch_ = std::make_unique<WatchController>(std::move(d));
    }
    return *watch_;
}

const std::shared_ptr<SaveFileDialog>& AppServices::saveFileDialog() {
    if (!saveFileDialog_) saveFileDialog_ = std::make_shared<DesktopSaveFileDialog>();
    return saveFileDialog_;
}

} // namespace lumivex
