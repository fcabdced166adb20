#pragma once

#include "AnnotationIndex.h"
#include "MapAnnotation.h"
#include "MapAnnotationView.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lumivex {

class MapView;
class MapViewDelegate;

// The annotations on a map, the views that draw them and the one selected. Annotations sit
// in a spatial index, so that those near the view are found without looking at the others;
// views are made (by the delegate) only for annotations that come into sight, and go back to
// a reuse queue when they leave it, so that a map with thousands of pins holds only as many
// views as it shows. Every change to what the pins look like bumps `generation()`.
// Main thread only.
class MapPins {
  public:
    struct Entry {
        MapAnnotationPtr annotation;
        QPointF normalized;
        std::uint64_t id = 0; // also the order of adding
        std::unique_ptr<MapAnnotationView> view;
        std::uint64_t seenInRound = 0;
    };

    // `delegate` is the map's delegate pointer, read at each use. `changed` is called when a
    // repaint would show something new; `removed` with the id of each entry that goes.
    MapPins(MapView& map, MapViewDelegate* const& delegate, std::function<void()> changed,
            std::function<void(std::uint64_t id)> removed);

    void add(const std::vector<MapAnnotationPtr>& annotations);
    void remove(const std::vector<MapAnnotationPtr>& annotations);
    // In the order they were added.
    std::vector<MapAnnotationPtr> annotations() const;
    std::size_t count() const { return entries_.size(); }
    bool contains(const MapAnnotationPtr& annotation) const;
    const Entry* find(std::uint64_t id) const;
    MapAnnotationView* viewFor(const MapAnnotationPtr& annotation) const;
    std::size_t viewCount() const { return withViews_.size(); }
    std::unique_ptr<MapAnnotationView> dequeueReusableView(const QString& reuseIdentifier);
    std::uint64_t generation() const { return generation_; }

    // Selecting tells the delegate (after deselecting the previous one); selecting the
    // selected annotation again does nothing.
    void select(const MapAnnotationPtr& annotation);
    void deselect(const MapAnnotationPtr& annotation);
    void deselectAll() { setSelected(0); }
    MapAnnotationPtr selected() const;
    std::uint64_t selectedId() const { return selected_; }

    // --- Laying out a pin layer -----------------------------------------------------------
    // Starts a round of looking at the pins near the view.
    void beginRound() { ++round_; }
    // Calls visit(entry, normalizedPoint) for the entries in `rect` (normalised coordinates
    // inside the unit square), marking them as seen in this round.
    template <class Visit> void query(const QRectF& rect, Visit&& visit) {
        index_.query(rect, [&](std::uint64_t handle, const QPointF& p) {
            Entry* entry = reinterpret_cast<Entry*>(handle);
            entry->seenInRound = round_;
            visit(*entry, p);
        });
    }
    // Views of pins not seen in this round go back to the queue (the selected one keeps its
    // view), so that the pins seen can take them.
    void recycleViewsNotSeen();
    void ensureView(Entry& entry);
    const QImage& defaultMarker() const { return defaultMarker_; }

  private:
    void removeEntry(std::uint64_t id);
    void setSelected(std::uint64_t id);
    void recycle(std::unique_ptr<MapAnnotationView> view);

    MapView& map_;
    MapViewDelegate* const& delegate_;
    const std::function<void()> changed_;
    const std::function<void(std::uint64_t)> removed_;

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<const MapAnnotation*, std::uint64_t> ids_;
    std::uint64_t nextId_ = 1;
    AnnotationIndex index_;
    std::unordered_set<std::uint64_t> withViews_;
    std::unordered_map<QString, std::vector<std::unique_ptr<MapAnnotationView>>> reuseQueue_;
    std::uint64_t selected_ = 0;
    std::uint64_t round_ = 0;
    std::uint64_t generation_ = 1;
    const QImage defaultMarker_;
};

} // namespace lumivex
