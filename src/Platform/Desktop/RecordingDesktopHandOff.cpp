#include "RecordingDesktopHandOff.h"

namespace lumivex {

Status RecordingDesktopHandOff::openUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty())
        return Error::make(DesktopHandOffReason::invalidAddress, QStringLiteral("This is not a web address"),
                           url.toString());
    openedUrls << url;
    if (!linksOpen)
        return Error::make(DesktopHandOffReason::launchFailed,
                           QStringLiteral("No program on this computer could open the address"), url.toString());
    return {};
}

Status RecordingDesktopHandOff::sendMail(const MailMessage& message) {
    if (!mailAvailable)
        return Error::make(DesktopHandOffReason::noHandler, QStringLiteral("No mail program is set up"));
    sentMails << message;
    mailtoUrls << message.mailtoUrl();
    return {};
}

} // namespace lumivex
