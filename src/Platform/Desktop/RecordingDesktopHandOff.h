#pragma once

#include "DesktopHandOff.h"

#include <QList>

namespace lumivex {

// Keeps every hand-off instead of making it, for tests and demos. Whether mail can be sent
// and whether links open are settable.
class RecordingDesktopHandOff final : public DesktopHandOff {
  public:
    Status openUrl(const QUrl& url) override;
    bool canSendMail() const override { return mailAvailable; }
    Status sendMail(const MailMessage& message) override;
    void copyToClipboard(const QString& text) override { clipboard = text; }
    void requestReview() override { ++reviewRequests; }

    bool mailAvailable = true;
    bool linksOpen = true;

    QList<QUrl> openedUrls;
    QList<MailMessage> sentMails;
    QList<QUrl> mailtoUrls; // the link each sent mail was handed over as
    QString clipboard;
    int reviewRequests = 0;
};

} // namespace lumivex
