#include "WatchPresenter.h"

#include "AppServices.h"
#include "AppTabBarController.h"

#include "Flows/Scanner/BluetoothScanner/Details/DetailsBLEModel.h"
#include "Flows/Scanner/BluetoothScanner/Details/DetailsBluetoothViewController.h"
#include "Flows/Watch/WatchAlertViewController.h"
#include "Flows/Watch/WatchBanner.h"
#include "Flows/Watch/WatchController.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Map/TileLoaderFactory.h"
#include "Platform/UI/NavigationController.h"
#include "UI/Localization/L10n.h"

#include <QVBoxLayout>

namespace lumivex {

WatchPresenter::WatchPresenter(AppTabBarController* tabs, AppServices& services) : tabs_(tabs), services_(services) {
    if (auto* column = qobject_cast<QVBoxLayout*>(tabs_->view()->layout())) {
        banner_ = new WatchBanner(tabs_->view());
        column->insertWidget(0, banner_);
    }
}

WatchPresenter::~WatchPresenter() {
    if (!tabs_) return;
    WatchController& watch = services_.watch();
    watch.onShowTracker = nullptr;
    watch.onInAppAlert = nullptr;
    watch.onProblem = nullptr;
}

void WatchPresenter::start(std::optional<std::int64_t> trackerToShow) {
    WatchController& watch = services_.watch();
    watch.onShowTracker = [this](std::int64_t tracker) { showTracker(tracker); };
    watch.onInAppAlert = [this](std::int64_t tracker, const QString& text) {
        if (banner_) banner_->showAlert(text, [this, tracker] { showTracker(tracker); });
    };
    watch.onProblem = [this](const QString& problem) {
        if (banner_) banner_->showProblem(problem);
    };
    watch.resume();
    // On the next turn: the tabs are in the window by then, so a screen can be shown over them.
    std::weak_ptr<bool> alive = alive_;
    Scheduler::main().post([this, alive, trackerToShow] {
        if (alive.expired() || !tabs_) return;
        WatchController& w = services_.watch();
        if (trackerToShow) {
            showTracker(*trackerToShow);
        } else if (w.isEnabled()) {
            if (const auto pending = w.pendingAlert(); pending && banner_)
                banner_->showAlert(L10n::watchBanner(), [this, tracker = *pending] { showTracker(tracker); });
        }
    });
}

void WatchPresenter::showTracker(std::int64_t tracker) {
    if (!tabs_) return;
    WatchController& watch = services_.watch();
    std::optional<Error> problem;
    SightingStore* store = watch.store(&problem);
    if (!store) {
        if (banner_) banner_->showProblem(problem ? problem->message : QString());
        return;
    }
    std::optional<Error> tileProblem;
    auto tiles = TileLoaderFactory::makeOrFallBack(services_.productConfig(), services_.scheduler(), tileProblem);
    if (tileProblem) console::print(QStringLiteral("Map tiles: ") + tileProblem->description());
    auto* screen = new WatchAlertViewController(
        tracker,
        WatchAlertViewController::Dependencies{*store, [&watch](std::int64_t id) { return watch.markMine(id); },
                                               Scheduler::current(), std::move(tiles), nullptr, nullptr});
    auto* navigation = new ui::NavigationController(screen);
    QPointer<ui::NavigationController> nav(navigation);
    screen->setFindAction([this, nav](const WatchTracker& t) {
        if (!nav) return;
        auto* finder = new DetailsBluetoothViewController(services_.deviceManager(),
                                                          std::make_unique<SoundManager>(services_.audio()),
                                                          services_.scheduler(), services_.alerts());
        finder->setDeviceModel(std::make_shared<DetailsBLEModel>(std::make_shared<Device>(t.radioId, t.name), false));
        finder->setPreferences(&services_.preferences());
        nav->pushViewController(finder, true);
    });
    ui::ViewController* presenter = tabs_;
    while (presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    presenter->present(navigation, true);
}

} // namespace lumivex
