#include "RemoteConfig.h"

#include "Platform/Core/HttpClient.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumivex {

RemoteConfig::RemoteConfig(QUrl endpoint) : endpoint_(std::move(endpoint)) {}

void RemoteConfig::setConfigSettings(RemoteConfigSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

RemoteConfigSettings RemoteConfig::configSettings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

namespace {
std::optional<QHash<QString, QString>> parseValues(const QByteArray& body) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    QJsonObject object = doc.object();
    if (object.value(QStringLiteral("entries")).isObject()) object = object.value(QStringLiteral("entries")).toObject();
    QHash<QString, QString> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto v = it.value();
        if (v.isString())
            values.insert(it.key(), v.toString());
        else if (v.isBool())
            values.insert(it.key(), v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (v.isDouble())
            values.insert(it.key(), QString::number(v.toDouble(), 'g', 17));
    }
    return values;
}
} // namespace

void RemoteConfig::fetch(FetchCompletion completion) {
    RemoteConfigSettings settings;
    {
        std::lock_guard lock(mutex_);
        settings = settings_;
        const double now = Scheduler::main().now();
        if (lastFetch_ >= 0 && now - lastFetch_ < settings.minimumFetchInterval) {
            Scheduler::main().background(
                [completion] { completion(RemoteConfigFetchStatus::throttled, std::nullopt); });
            return;
        }
    }
    if (!endpoint_.isValid() || endpoint_.isEmpty() || endpoint_.scheme().isEmpty()) {
        Scheduler::main().background([completion] {
            completion(RemoteConfigFetchStatus::failure,
                       Error::make(RemoteConfigReason::noEndpoint,
                                   QStringLiteral("No remote configuration endpoint is configured.")));
        });
        return;
    }
    HttpRequest request;
    request.url = endpoint_;
    request.headers = {{"Accept", "application/json"}};
    request.timeoutMs = int(std::lround(std::clamp(settings.fetchTimeout, 0.1, 10.0) * 1000));
    request.maxBodyBytes = maxBodyBytes;
    HttpClient::send(std::move(request), [self = shared_from_this(), this, completion](Result<HttpResponse> response) {
        if (!response) {
            const Error& http = response.error();
            return completion(
                RemoteConfigFetchStatus::failure,
                Error::make(RemoteConfigReason::unreachable,
                            QStringLiteral("The configuration service gave no values: %1").arg(http.message),
                            http.detail));
        }
        auto values = parseValues(response->body);
        if (!values)
            return completion(RemoteConfigFetchStatus::failure,
                              Error::make(RemoteConfigReason::badAnswer,
                                          QStringLiteral("The configuration service sent an unreadable answer.")));
        {
            std::lock_guard lock(mutex_);
            fetched_ = std::move(*values);
            lastFetch_ = Scheduler::main().now();
        }
        completion(RemoteConfigFetchStatus::success, std::nullopt);
    });
}

void RemoteConfig::activate(std::function<void(bool)> completion) {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = active_ != fetched_;
        active_ = fetched_;
    }
    if (completion) completion(changed);
}

QString RemoteConfig::stringValue(const QString& key) const {
    std::lock_guard lock(mutex_);
    return active_.value(key);
}

} // namespace lumivex
