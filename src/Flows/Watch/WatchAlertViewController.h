#pragma once

#include "Manager/Watch/SightingStore.h"
#include "Manager/Watch/WatchRule.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Map/MapView.h"
#include "Platform/Map/MapViewDelegate.h"
#include "Platform/UI/ViewController.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/NoticeLabel.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

class TileLoader;

// A tracker that travels with the user: what it is and why it counts as a tracker, since when
// it follows, its sightings in time order, the places as a numbered trail on the map (where
// positions are known; places known only by network are listed), "Find it" (the device finder
// with its proximity steps, following the tracker's latest radio identifier) and "It's mine".
class WatchAlertViewController final : public ui::ViewController, public MapViewDelegate {
    Q_OBJECT
  public:
    struct Dependencies {
        SightingStore& store;
        std::function<Status(std::int64_t tracker)> markMine;
        std::shared_ptr<Scheduler> scheduler;
        std::shared_ptr<TileLoader> tiles; // none: no map
        // Opens the finder for the tracker (its latest radio identifier and name).
        std::function<void(const WatchTracker& tracker)> find;
        std::function<QDateTime()> now; // none: the system clock
    };

    WatchAlertViewController(std::int64_t tracker, Dependencies dependencies);
    ~WatchAlertViewController() override;

    void viewDidLoad() override;
    // Inside a navigation stack (for the finder) the screen's own title bar stands for the
    // stack's bar, which comes back for the finder.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setFindAction(std::function<void(const WatchTracker&)> find) { deps_.find = std::move(find); }

    void mineTapped();
    void findTapped();
    void closeTapped();

    // What the screen shows, for tests and screen readers.
    QLabel* headlineLabel() const { return headline_; }
    QLabel* sinceLabel() const { return since_; }
    const std::vector<QPointer<QLabel>>& sightingLabels() const { return sightingLabels_; }
    const std::vector<QPointer<QLabel>>& reasonLabels() const { return reasonLabels_; }
    BaseButton* mineButton() const { return mineButton_; }
    BaseButton* findButton() const { return findButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    NoticeLabel* statusLabel() const { return status_; }
    MapView* mapView() const { return map_; }
    QWidget* trailView() const { return trail_; }
    // The positions of the trail in time order (one per sighting with a position).
    const std::vector<WatchPlace::Position>& trail() const { return trailPoints_; }

    std::unique_ptr<MapAnnotationView> viewForAnnotation(MapView& mapView, const MapAnnotationPtr& annotation) override;

  private:
    void load();
    void buildMap(QWidget* parent, QVBoxLayout* column);

    std::int64_t trackerId_;
    Dependencies deps_;
    std::optional<WatchTracker> tracker_;
    std::vector<WatchSighting> sightings_;
    std::optional<Error> loadProblem_;
    std::vector<WatchPlace::Position> trailPoints_;

    QPointer<QLabel> headline_;
    QPointer<QLabel> since_;
    std::vector<QPointer<QLabel>> sightingLabels_;
    std::vector<QPointer<QLabel>> reasonLabels_;
    QPointer<BaseButton> mineButton_;
    QPointer<BaseButton> findButton_;
    QPointer<QPushButton> closeButton_;
    QPointer<NoticeLabel> status_;
    QPointer<MapView> map_;
    QPointer<QWidget> trail_;
};

} // namespace lumivex
