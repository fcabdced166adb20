#pragma once

#include "DesktopHandOff.h"
#include "SchemeHandlerLookup.h"

namespace lumivex {

// The hand-offs on a Linux desktop: links through the desktop's URL handler (xdg-open),
// mails through xdg-email (or the "mailto:" handler), the system clipboard. There is no
// review prompt: the request prints one line.
class LinuxDesktopHandOff final : public DesktopHandOff {
  public:
    explicit LinuxDesktopHandOff(SchemeHandlerLookup handlers = {}) : handlers_(std::move(handlers)) {}

    Status openUrl(const QUrl& url) override;
    bool canSendMail() const override;
    Status sendMail(const MailMessage& message) override;
    void copyToClipboard(const QString& text) override;
    void requestReview() override;

  private:
    SchemeHandlerLookup handlers_;
};

} // namespace lumivex
