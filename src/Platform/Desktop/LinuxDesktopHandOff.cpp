#include "LinuxDesktopHandOff.h"

#include "Platform/Core/Console.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace lumivex {

namespace {
Error handOffError(DesktopHandOffReason reason, const QString& message, const QUrl& url) {
    return Error::make(reason, message, url.toString(QUrl::RemovePassword));
}
} // namespace

Status LinuxDesktopHandOff::openUrl(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty())
        return handOffError(DesktopHandOffReason::invalidAddress, QStringLiteral("This is not a web address"), url);
    if (!QDesktopServices::openUrl(url))
        return handOffError(DesktopHandOffReason::launchFailed,
                            QStringLiteral("No program on this computer could open the address"), url);
    return {};
}

bool LinuxDesktopHandOff::canSendMail() const {
    return handlers_.hasHandler(QStringLiteral("mailto"));
}

Status LinuxDesktopHandOff::sendMail(const MailMessage& message) {
    const QUrl url = message.mailtoUrl();
    if (!canSendMail())
        return handOffError(DesktopHandOffReason::noHandler, QStringLiteral("No mail program is set up"), url);
    // xdg-email knows how to pass attachments to the common mail programs; a plain mailto
    // link cannot carry them.
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty()) {
        QStringList arguments{QStringLiteral("--utf8")};
        for (const auto& file : message.attachments)
            arguments << QStringLiteral("--attach") << file;
        arguments << QString::fromLatin1(url.toEncoded());
        if (QProcess::startDetached(xdgEmail, arguments)) return {};
    } else if (!message.attachments.isEmpty()) {
        console::print(QStringLiteral("Attachments are left out: xdg-email is not installed"));
    }
    if (!QDesktopServices::openUrl(url))
        return handOffError(DesktopHandOffReason::launchFailed, QStringLiteral("The mail program could not be started"),
                            url);
    return {};
}

void LinuxDesktopHandOff::copyToClipboard(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void LinuxDesktopHandOff::requestReview() {
    console::print("Review prompt: this desktop has none, so nothing is shown");
}

} // namespace lumivex
