#include "FirebaseManager.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"

#include <atomic>

namespace lumivex {

namespace {

// Without an endpoint the defaults are what is meant, not a failure: said once, as a notice.
void reportNoEndpointOnce() {
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        console::print(QStringLiteral("Remote configuration: no endpoint is set (\"remoteConfigUrl\"); "
                                      "the rating prompt keeps its default."));
}

} // namespace

FirebaseManager& FirebaseManager::shared() {
    static FirebaseManager instance;
    return instance;
}

void FirebaseManager::fetchConfig(std::function<void(bool)> completion) {
    remoteConfig = RemoteConfig::shared();
    RemoteConfigSettings settings;
    settings.minimumFetchInterval = 0;
    bool ok = false;
    const double timeout = ProductConfig::shared().value(QStringLiteral("remoteConfigTimeoutSeconds")).toDouble(&ok);
    settings.fetchTimeout = ok && timeout > 0 ? std::min(timeout, 10.0) : 10.0;
    remoteConfig->setConfigSettings(settings);

    auto client = remoteConfig;
    client->fetch([client, completion](RemoteConfigFetchStatus status, std::optional<Error> error) {
        // Preferences belong to the main thread: the outcome is stored there, then reported.
        Scheduler::main().post([client, completion, status, error] {
            if (status == RemoteConfigFetchStatus::success) {
                client->activate();
                Preferences::standard().set(PreferenceKeys::rate, client->stringValue(QStringLiteral("rateUs")));
            } else {
                if (error && error->is(RemoteConfigReason::noEndpoint))
                    reportNoEndpointOnce();
                else
                    console::print(QStringLiteral("Error: ") +
                                   (error ? error->description() : QStringLiteral("No error available.")));
                Preferences::standard().set(PreferenceKeys::rate, QStringLiteral("0"));
            }
            if (completion) completion(true);
        });
    });
}

} // namespace lumivex
