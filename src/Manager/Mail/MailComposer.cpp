#include "MailComposer.h"

#include "Platform/Core/Console.h"
#include "UI/Localization/L10n.h"

#include <QFile>
#include <QFileInfo>

namespace lumivex {

MailComposer::MailComposer(std::shared_ptr<DesktopHandOff> desktop, QString supportAddress, SystemInfo info)
    : systemVersion(std::move(info.systemVersion)), deviceName(std::move(info.deviceName)),
      appVersion(std::move(info.appVersion)), buildNumber(std::move(info.buildNumber)), desktop_(std::move(desktop)),
      supportAddress_(std::move(supportAddress)) {}

MailMessage MailComposer::supportMail(const std::optional<QString>& attachmentPath) const {
    MailMessage mail;
    mail.recipients = {supportAddress_};
    // The subject is looked up once more as a key of its own, so a table can override the
    // finished subject; normally it comes back unchanged.
    mail.subject = text(L10n::mailTitle());
    mail.body = QStringLiteral("Device: %1\nSystem: %2\nApp Version: %3 (%4)\n")
                    .arg(deviceName, systemVersion, appVersion, buildNumber);
    if (attachmentPath) {
        QFile file(*attachmentPath);
        if (!file.open(QIODevice::ReadOnly))
            console::print(QStringLiteral("Failed to attach file: ") + file.errorString());
        else
            mail.attachments << QFileInfo(*attachmentPath).absoluteFilePath();
    }
    return mail;
}

Status MailComposer::compose(const std::optional<QString>& attachmentPath) {
    if (!desktop_->canSendMail()) {
        console::print("Mail services are not available");
        return Error::make(MailComposerReason::unavailable, QStringLiteral("No mail program is set up"));
    }
    const Status handedOver = desktop_->sendMail(supportMail(attachmentPath));
    if (!handedOver) {
        console::print(QStringLiteral("Error sending email: ") + handedOver.error().description());
        return Error::make(MailComposerReason::handOffFailed, handedOver.error().message, handedOver.error().detail);
    }
    // The mail program takes it from here; whether it is sent is the user's business.
    console::print("Email handed over to the mail program.");
    if (auto d = delegate.lock()) d->mailComposerDidFinish();
    return {};
}

} // namespace lumivex
