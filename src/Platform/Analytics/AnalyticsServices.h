#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace lumivex {

// Stand-ins for analytics, crash reporting and install attribution. Nothing leaves the
// machine: switching them on only says so on the console.
class AnalyticsClient {
  public:
    static void setAnalyticsCollectionEnabled(bool enabled);
};

class PlatformServices {
  public:
    // Configures remote configuration, analytics and crash reporting together, with their
    // default data collection on.
    static void configure();
};

class AttributionClientDelegate {
  public:
    virtual ~AttributionClientDelegate() = default;
    virtual void onConversionDataSuccess(const QVariantMap& data) = 0;
    virtual void onConversionDataFail(const QString& localizedDescription) = 0;
};

class AttributionClient {
  public:
    QString developerKey;
    QString appleAppID;
    AttributionClientDelegate* delegate = nullptr;
    bool isDebug = false;

    void start();
    void handleOpenURL(const QUrl& url, const QVariantMap& options);
    void continueUserActivity(const QString& activityType);
    bool isStarted() const { return started_; }

  private:
    bool started_ = false;
};

} // namespace lumivex
