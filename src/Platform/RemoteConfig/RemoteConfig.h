#pragma once

#include "Platform/Core/Result.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace lumivex {

enum class RemoteConfigFetchStatus { noFetchYet, success, failure, throttled };

// Why a fetch gave no values.
enum class RemoteConfigReason {
    noEndpoint,  // none is configured: the defaults are meant to be used, nothing went wrong
    unreachable, // the service could not be reached or answered with an error status
    badAnswer,   // the answer is not a JSON object of values
};

template <> struct ErrorReason<RemoteConfigReason> { static constexpr auto domain = ErrorDomain::remoteConfig; };

struct RemoteConfigSettings {
    double minimumFetchInterval = 43200; // seconds; 0 fetches from the service every time
    double fetchTimeout = 10;            // seconds, whole exchange
};

// A key-value remote configuration fetched from an HTTPS JSON endpoint (a JSON object whose
// values are texts, numbers or booleans; or such an object under "entries"). Fetched values
// take effect on activate(). No endpoint configured is a failed fetch.
class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
  public:
    explicit RemoteConfig(QUrl endpoint);

    void setConfigSettings(RemoteConfigSettings settings);
    RemoteConfigSettings configSettings() const;

    // The completion runs once, on a background worker, with the status and an error when
    // the fetch failed (a RemoteConfigReason; an HTTP error of the exchange is carried in its
    // detail).
    using FetchCompletion = std::function<void(RemoteConfigFetchStatus, std::optional<Error>)>;
    void fetch(FetchCompletion completion);
    // Makes the last fetched values the active ones. Runs before any read made after it.
    void activate(std::function<void(bool changed)> completion = {});
    // The active value as text; empty when the key is missing.
    QString stringValue(const QString& key) const;

    static constexpr qint64 maxBodyBytes = 256 * 1024;

  private:
    QUrl endpoint_;
    mutable std::mutex mutex_;
    RemoteConfigSettings settings_;
    QHash<QString, QString> fetched_;
    QHash<QString, QString> active_;
    double lastFetch_ = -1;
};

} // namespace lumivex
