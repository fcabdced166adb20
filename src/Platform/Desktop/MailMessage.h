#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace lumivex {

// A mail for the user's own mail program to open, ready to send: plain text only.
struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    // Files to attach, by path. A "mailto:" link cannot carry them; the desktop backend passes
    // them to xdg-email where it can.
    QStringList attachments;

    // "mailto:a@b.c?subject=...&body=..." with every reserved character percent-encoded, so
    // a subject with "&" or a body with line breaks arrives as written.
    QUrl mailtoUrl() const;
};

} // namespace lumivex
