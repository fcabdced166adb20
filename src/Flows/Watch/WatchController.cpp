#include "WatchController.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Notifications/DesktopNotifications.h"
#include "UI/Localization/L10n.h"
#include "UI/Localization/WatchWords.h"

namespace lumivex {

namespace {

QString placeWords(const WatchPlace& place) {
    if (place.position)
        return WatchWords::position(place.position->latitude, place.position->longitude, place.position->accuracy);
    if (const auto subnet = place.subnet()) return WatchWords::network(*subnet);
    return WatchWords::unknownPlace();
}

} // namespace

WatchController::WatchController(Dependencies dependencies) : deps_(std::move(dependencies)) {}

WatchController::~WatchController() {
    session_.reset();
}

bool WatchController::isEnabled() const {
    return deps_.preferences && deps_.preferences->boolValue(PreferenceKeys::watchForTrackers);
}

void WatchController::setEnabled(bool enabled) {
    if (deps_.preferences) deps_.preferences->set(PreferenceKeys::watchForTrackers, enabled);
    if (enabled) {
        resume();
        return;
    }
    if (session_) session_->stop();
    expireOld();
}

QDateTime WatchController::wallNow() const {
    return deps_.wallClock ? deps_.wallClock() : QDateTime::currentDateTimeUtc();
}

void WatchController::expireOld() {
    // No scan runs while the watch is off, and scans are what expire sightings otherwise.
    const bool wasOpen = store_ != nullptr;
    SightingStore* s = store(); // opening expires them
    if (!s || !wasOpen) return;
    if (auto expired = s->expire(SightingStore::expiredBefore(wallNow())); !expired)
        console::print(QStringLiteral("Watch store error: ") + expired.error().description());
}

SightingStore* WatchController::store(std::optional<Error>* problem) {
    if (!store_) {
        auto opened = SightingStore::open(deps_.storePath, wallNow());
        if (!opened) {
            console::print(QStringLiteral("Watch store error: ") + opened.error().description());
            if (problem) *problem = opened.error();
            return nullptr;
        }
        store_ = std::move(*opened);
    }
    return store_.get();
}

WatchEngine* WatchController::engine() {
    if (!engine_) {
        SightingStore* s = store();
        if (!s) return nullptr;
        engine_ = std::make_unique<WatchEngine>(*s, nullptr, deps_.isOwnDevice);
    }
    return engine_.get();
}

void WatchController::resume() {
    if (!isEnabled()) {
        expireOld();
        return;
    }
    if (isRunning()) return;
    WatchEngine* e = engine();
    if (!e) {
        if (onProblem) onProblem(L10n::watchRadioProblem().arg(QStringLiteral("the store cannot be opened")));
        return;
    }
    if (!session_) {
        places_ = deps_.places ? deps_.places() : WatchPlaceSource::system(deps_.location);
        session_ = std::make_unique<WatchSession>(Scheduler::Handle(deps_.scheduler), deps_.radio, *e, *places_,
                                                  deps_.options, deps_.wallClock);
        session_->onAlert([this](const WatchAlert& alert) { alerted(alert); });
        session_->onProblem([this](const Error& error) {
            console::print(QStringLiteral("Watch: ") + error.description());
            if (onProblem) onProblem(L10n::watchRadioProblem().arg(error.message));
        });
        session_->onScan([this](const QDateTime&, int) {
            if (onProblem) onProblem(QString());
        });
    }
    session_->start();
}

Status WatchController::clearSightings() {
    std::optional<Error> problem;
    SightingStore* s = store(&problem);
    if (!s) return *problem;
    return s->clear();
}

Status WatchController::markMine(std::int64_t tracker) {
    WatchEngine* e = engine();
    if (!e) return Error::make(StoreReason::cannotOpen, QStringLiteral("The store cannot be opened."));
    return e->markMine(tracker);
}

std::optional<std::int64_t> WatchController::pendingAlert() {
    SightingStore* s = store();
    if (!s) return std::nullopt;
    auto trackers = s->trackers();
    if (!trackers) return std::nullopt;
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addSecs(-WatchRule::windowSeconds);
    for (const auto& t : *trackers)
        if (!t.mine && t.alertedAt && *t.alertedAt >= dayAgo) return t.id;
    return std::nullopt;
}

QString WatchController::alertText(const WatchAlert& alert, const QDateTime& now) {
    QStringList places;
    for (const auto& s : alert.verdict.places)
        places << placeWords(s.place);
    return WatchWords::alertBody(WatchWords::tracker(toString(alert.tracker.family), alert.tracker.name),
                                 int(alert.verdict.places.size()), WatchWords::when(alert.verdict.since, now), places);
}

void WatchController::alerted(const WatchAlert& alert) {
    const std::int64_t tracker = alert.tracker.id;
    const QString body = alertText(alert, QDateTime::currentDateTime());
    if (!notifications_ && deps_.notifications) notifications_ = deps_.notifications();
    if (notifications_) {
        DesktopNotifications::Notification n;
        n.icon = QStringLiteral("dialog-warning");
        n.title = L10n::watchAlertTitle();
        n.body = body;
        n.actions = {{QStringLiteral("default"), L10n::watchActionShow()},
                     {QStringLiteral("show"), L10n::watchActionShow()},
                     {QStringLiteral("mine"), L10n::watchActionMine()}};
        n.urgent = true;
        auto shown = notifications_->notify(n, [this, tracker](const QString& action) {
            if (action == QLatin1String("mine")) {
                if (auto marked = markMine(tracker); !marked)
                    console::print(QStringLiteral("Watch store error: ") + marked.error().description());
            } else if (onShowTracker) {
                onShowTracker(tracker);
            }
        });
        if (shown) return;
        console::print(QStringLiteral("Watch: ") + shown.error().description());
    }
    // No notification service: the app says it in its own window.
    if (onInAppAlert) onInAppAlert(tracker, L10n::watchAlertTitle() + QLatin1Char(' ') + body);
}

} // namespace lumivex
