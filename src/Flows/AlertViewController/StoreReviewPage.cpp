#include "StoreReviewPage.h"

#include "Platform/Core/Console.h"

namespace lumivex {

QUrl StoreReviewPage::url(const ProductConfig& config) {
    const QString configured = config.value(QStringLiteral("writeReviewUrl"));
    if (!configured.isEmpty()) return QUrl(configured);
    return QUrl(QStringLiteral("itms-apps://itunes.apple.com/app/%1?mt=8&action=write-review")
                    .arg(config.value(QStringLiteral("storeIdentifier"))));
}

Status StoreReviewPage::open(DesktopHandOff& desktop, const QUrl& url) {
    Status opened = desktop.openUrl(url);
    if (!opened) console::print(QStringLiteral("Write-review page: ") + opened.error().description());
    return opened;
}

} // namespace lumivex
