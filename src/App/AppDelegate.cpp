#include "AppDelegate.h"

#include "Platform/Core/Console.h"

#include <QDebug>

namespace lumivex {

bool AppDelegate::didFinishLaunching() {
    AnalyticsClient::setAnalyticsCollectionEnabled(true);
    PlatformServices::configure();
    attribution.developerKey = productConfig_.value(QStringLiteral("attributionKey"));
    attribution.appleAppID = productConfig_.value(QStringLiteral("storeIdentifier"));
    attribution.delegate = this;
    attribution.isDebug = true;
    attribution.start();
    return true;
}

bool AppDelegate::openURL(const QUrl& url, const QVariantMap& options) {
    attribution.handleOpenURL(url, options);
    return true;
}

bool AppDelegate::continueUserActivity(const QString& activityType) {
    attribution.continueUserActivity(activityType);
    return true;
}

void AppDelegate::onConversionDataSuccess(const QVariantMap& data) {
    QString description;
    QDebug(&description).nospace() << data;
    console::print(QStringLiteral("Conversion data: ") + description);
}

void AppDelegate::onConversionDataFail(const QString& localizedDescription) {
    console::print(QStringLiteral("Conversion data error: ") + localizedDescription);
}

} // namespace lumivex
