#pragma once

#include "Platform/UI/AlertController.h"

#include <QUrl>

namespace lumivex {

// What the user reads when a hand-off to the desktop fails: an alert with one "Ok" button.
class HandOffAlert {
  public:
    // No mail program: the address to write to instead.
    static ui::AlertController* mailUnavailable(const QString& supportAddress);
    // No program opened the link: the address, so the user can open it elsewhere.
    static ui::AlertController* linkUnavailable(const QUrl& url);
};

} // namespace lumivex
