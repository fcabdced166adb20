#pragma once

#include "MailMessage.h"

#include "Platform/Core/Result.h"

#include <QString>
#include <QUrl>

namespace lumivex {

enum class DesktopHandOffReason {
    invalidAddress = 1, // not an address a program could open
    noHandler,          // no program on this desktop takes it
    launchFailed,       // the program could not be started
};
template <> struct ErrorReason<DesktopHandOffReason> { static constexpr auto domain = ErrorDomain::platform; };

// What the app hands over to the desktop rather than doing itself: opening a link in the
// browser (or store), a mail for the user's mail program, text on the clipboard, and the
// store's review prompt. A phone would show its own sheets for these; on a desktop the user's
// programs take over, so each call returns as soon as the hand-off is made and never learns
// what the user did next. Main thread only.
class DesktopHandOff {
  public:
    virtual ~DesktopHandOff() = default;

    virtual Status openUrl(const QUrl& url) = 0;
    // A program is registered for "mailto:" links.
    virtual bool canSendMail() const = 0;
    virtual Status sendMail(const MailMessage& message) = 0;
    virtual void copyToClipboard(const QString& text) = 0;
    // Asks the platform to show its own rating prompt. Linux desktops have none.
    virtual void requestReview() = 0;
};

} // namespace lumivex
