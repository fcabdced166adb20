#pragma once

#include "MailComposeDelegate.h"
#include "SystemInfo.h"

#include "Platform/Core/Result.h"
#include "Platform/Desktop/DesktopHandOff.h"

#include <QString>

#include <memory>
#include <optional>

namespace lumivex {

enum class MailComposerReason { unavailable = 1, handOffFailed };
template <> struct ErrorReason<MailComposerReason> { static constexpr auto domain = ErrorDomain::platform; };

// The support mail: to the product's support address, with the catalogue's subject and a
// plain-text body naming the machine, the system and the app's version, handed to the user's
// mail program. The app keeps one for its whole run; it remembers the last delegate.
class MailComposer {
  public:
    MailComposer(std::shared_ptr<DesktopHandOff> desktop, QString supportAddress, SystemInfo info);

    // The mail, with an optional file attached.
    MailMessage supportMail(const std::optional<QString>& attachmentPath = std::nullopt) const;

    // Hands the support mail over. When no mail program is set up, or it cannot be started,
    // the error says so (the caller shows it) and the delegate stays open; once the mail is
    // handed over, the delegate is told to close.
    Status compose(const std::optional<QString>& attachmentPath = std::nullopt);

    QString supportAddress() const { return supportAddress_; }

    std::weak_ptr<MailComposeDelegate> delegate;
    const QString systemVersion;
    const QString deviceName;
    const QString appVersion;
    const QString buildNumber;

  private:
    std::shared_ptr<DesktopHandOff> desktop_;
    QString supportAddress_;
};

} // namespace lumivex
