#include "AnalyticsServices.h"

#include "Platform/Core/Console.h"

namespace lumivex {

void AnalyticsClient::setAnalyticsCollectionEnabled(bool enabled) {
    console::print(QStringLiteral("Analytics collection %1 (local stand-in: nothing is sent)")
                       .arg(enabled ? "switched on" : "switched off"));
}

void PlatformServices::configure() {
    console::print("Platform services configured: remote configuration, analytics, crash reporting (local stand-ins)");
}

void AttributionClient::start() {
    started_ = true;
    // The developer key is a credential: it is never printed.
    console::print(QStringLiteral("Attribution switched on for store identifier %1 (local stand-in: nothing is sent)")
                       .arg(appleAppID.isEmpty() ? QStringLiteral("(none)") : appleAppID));
}

void AttributionClient::handleOpenURL(const QUrl& url, const QVariantMap&) {
    if (isDebug) console::print(QStringLiteral("Attribution: opened with a link (%1)").arg(url.scheme()));
}

void AttributionClient::continueUserActivity(const QString& activityType) {
    if (isDebug) console::print(QStringLiteral("Attribution: continued activity %1").arg(activityType));
}

} // namespace lumivex
