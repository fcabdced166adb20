#pragma once

#include "Platform/Analytics/AnalyticsServices.h"
#include "Platform/Core/ProductConfig.h"

namespace lumivex {

// Switches on the analytics, crash-report and attribution stand-ins at launch; nothing of
// the app's own starts here.
class AppDelegate final : public AttributionClientDelegate {
  public:
    explicit AppDelegate(const ProductConfig& productConfig) : productConfig_(productConfig) {}

    bool didFinishLaunching();
    bool openURL(const QUrl& url, const QVariantMap& options);
    bool continueUserActivity(const QString& activityType);

    void onConversionDataSuccess(const QVariantMap& data) override;
    void onConversionDataFail(const QString& localizedDescription) override;

    AttributionClient attribution;

  private:
    const ProductConfig& productConfig_;
};

} // namespace lumivex
