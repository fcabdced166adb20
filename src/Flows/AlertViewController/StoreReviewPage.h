#pragma once

#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Result.h"
#include "Platform/Desktop/DesktopHandOff.h"

#include <QUrl>

namespace lumivex {

// The store's write-review page of the app. Its address is product configuration
// ("writeReviewUrl"; on Linux a web page may stand in for the phone store's "itms-apps" link);
// without one, the store link is made from "storeIdentifier" with "mt=8&action=write-review".
class StoreReviewPage {
  public:
    static QUrl url(const ProductConfig& config);
    // Hands the page to the desktop. The error says when nothing could open it.
    static Status open(DesktopHandOff& desktop, const QUrl& url);
};

} // namespace lumivex
