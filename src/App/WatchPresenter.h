#pragma once

#include "AppTabBarController.h"
#include "Flows/Watch/WatchBanner.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

namespace lumivex {

class AppServices;

// Shows what the watch for trackers finds, over the main tabs: a tracker's alert screen (from
// the notification's "Show", the app's own line, or --watch-tracker at start), the app's own
// line where no notification service runs, and the finder from the alert screen. Starts the
// watch when its switch is on.
class WatchPresenter {
  public:
    WatchPresenter(AppTabBarController* tabs, AppServices& services);
    ~WatchPresenter();

    // Resumes watching; shows the tracker asked for at start, else the line for an alert of
    // the last day that is still unanswered.
    void start(std::optional<std::int64_t> trackerToShow);
    void showTracker(std::int64_t tracker);

    WatchBanner* banner() const { return banner_; }

  private:
    QPointer<AppTabBarController> tabs_;
    AppServices& services_;
    QPointer<WatchBanner> banner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumivex
