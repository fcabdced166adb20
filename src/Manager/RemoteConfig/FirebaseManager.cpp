#include "FirebaseManager.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"

#include <atomic>

namespace lumivex {

FirebaseManager::FirebaseManager(ProductConfig& productConfig, std::shared_ptr<Preferences> preferences,
                                 std::shared_ptr<Scheduler> scheduler)
    : productConfig_(productConfig), preferences_(std::move(preferences)), scheduler_(std::move(scheduler)) {}

void FirebaseManager::fetchConfig(std::function<void(Status)> completion) {
    // A new client each time: the endpoint may have been changed from the command line.
    remoteConfig = std::make_shared<RemoteConfig>(QUrl(productConfig_.value(QStringLiteral("remoteConfigUrl"))));
    RemoteConfigSettings settings;
    settings.minimumFetchInterval = 0;
    bool ok = false;
    const double timeout = productConfig_.value(QStringLiteral("remoteConfigTimeoutSeconds")).toDouble(&ok);
    settings.fetchTimeout = ok && timeout > 0 ? std::min(timeout, 10.0) : 10.0;
    remoteConfig->setConfigSettings(settings);

    auto client = remoteConfig;
    client->fetch([client, completion, preferences = preferences_, scheduler = scheduler_,
                   noEndpointSaid = noEndpointSaid_](RemoteConfigFetchStatus status, std::optional<Error> error) {
        // Preferences belong to the main thread: the outcome is stored there, then reported.
        scheduler->post([client, completion, preferences, noEndpointSaid, status, error] {
            Status outcome;
            if (status == RemoteConfigFetchStatus::success) {
                client->activate();
                preferences->set(PreferenceKeys::rate, client->stringValue(QStringLiteral("rateUs")));
            } else {
                // Without an endpoint the defaults are what is meant, not a failure: a notice, once.
                if (error && error->is(RemoteConfigReason::noEndpoint)) {
                    if (!noEndpointSaid->exchange(true))
                        console::print(QStringLiteral("Remote configuration: no endpoint is set "
                                                      "(\"remoteConfigUrl\"); the rating prompt keeps its default."));
                } else {
                    console::print(QStringLiteral("Error: ") +
                                   (error ? error->description() : QStringLiteral("No error available.")));
                }
                preferences->set(PreferenceKeys::rate, QStringLiteral("0"));
                outcome = error ? *error
                                : Error::make(RemoteConfigReason::unreachable,
                                              QStringLiteral("The configuration service gave no values."));
            }
            if (completion) completion(std::move(outcome));
        });
    });
}

} // namespace lumivex
