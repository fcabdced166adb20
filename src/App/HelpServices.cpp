#include "HelpServices.h"

#include "Platform/Desktop/LinuxDesktopHandOff.h"

namespace lumivex {

namespace {
std::unique_ptr<HelpServices>& slot() {
    static std::unique_ptr<HelpServices> services;
    return services;
}
} // namespace

HelpServices& HelpServices::shared() {
    if (!slot()) install(std::make_shared<LinuxDesktopHandOff>());
    return *slot();
}

void HelpServices::install(std::shared_ptr<DesktopHandOff> desktop) {
    auto composer = std::make_shared<MailComposer>(
        desktop, ProductConfig::shared().value(QStringLiteral("supportEmail")), SystemInfo::current());
    slot() = std::make_unique<HelpServices>(HelpServices{std::move(desktop), std::move(composer)});
}

} // namespace lumivex
