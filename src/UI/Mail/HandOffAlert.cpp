#include "HandOffAlert.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

namespace {
ui::AlertController* alert(const QString& title, const QString& message) {
    auto* controller = new ui::AlertController(title, message);
    controller->addAction({L10n::alertOk(), ui::AlertActionStyle::cancel, {}});
    return controller;
}
} // namespace

ui::AlertController* HandOffAlert::mailUnavailable(const QString& supportAddress) {
    return alert(L10n::helpMailUnavailableTitle(), L10n::helpMailUnavailableMessage().arg(supportAddress));
}

ui::AlertController* HandOffAlert::linkUnavailable(const QUrl& url) {
    return alert(L10n::helpLinkUnavailableTitle(),
                 L10n::helpLinkUnavailableMessage().arg(url.toDisplayString(QUrl::RemovePassword)));
}

} // namespace lumivex
