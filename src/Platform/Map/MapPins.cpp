#include "MapPins.h"

#include "MapViewDelegate.h"
#include "TileMath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
double wrapUnit(double x) {
    x -= std::floor(x);
    return x >= 1.0 ? 0.0 : x;
}

QImage makeDefaultMarker() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    return image;
}
} // namespace

MapPins::MapPins(MapView& map, MapViewDelegate* const& delegate, std::function<void()> changed,
                 std::function<void(std::uint64_t)> removed)
    : map_(map), delegate_(delegate), changed_(std::move(changed)), removed_(std::move(removed)),
      defaultMarker_(makeDefaultMarker()) {}

void MapPins::add(const std::vector<MapAnnotationPtr>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation || ids_.count(annotation.get())) continue;
        const MapCoordinate c = annotation->coordinate();
        QPointF p = TileMath::normalizedFromCoordinate({c.latitude, TileMath::wrapLongitude(c.longitude)});
        p.setX(wrapUnit(p.x()));
        const std::uint64_t id = nextId_++;
        Entry& entry = entries_[id];
        entry.annotation = annotation;
        entry.normalized = p;
        entry.id = id;
        ids_[annotation.get()] = id;
        // The index hands back the entry itself: no look-up per pin when a layer is laid out.
        index_.insert(reinterpret_cast<std::uintptr_t>(&entry), p);
        ++generation_;
    }
    changed_();
}

void MapPins::remove(const std::vector<MapAnnotationPtr>& annotations) {
    for (const auto& annotation : annotations) {
        if (!annotation) continue;
        const auto it = ids_.find(annotation.get());
        if (it != ids_.end()) removeEntry(it->second);
    }
    changed_();
}

void MapPins::removeEntry(std::uint64_t id) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) return;
    index_.remove(reinterpret_cast<std::uintptr_t>(&it->second), it->second.normalized);
    Entry entry = std::move(it->second);
    entries_.erase(it);
    ids_.erase(entry.annotation.get());
    withViews_.erase(id);
    removed_(id);
    ++generation_;
    const bool wasSelected = selected_ == id;
    if (wasSelected) selected_ = 0;
    if (!entry.view) return;
    if (wasSelected) {
        entry.view->setSelected(false);
        if (delegate_) delegate_->didDeselectAnnotationView(map_, *entry.view);
    }
    recycle(std::move(entry.view));
}

void MapPins::recycle(std::unique_ptr<MapAnnotationView> view) {
    view->prepareForReuse();
    auto& queue = reuseQueue_[view->reuseIdentifier()];
    queue.push_back(std::move(view));
}

std::vector<MapAnnotationPtr> MapPins::annotations() const {
    std::vector<const Entry*> ordered;
    ordered.reserve(entries_.size());
    for (const auto& [id, entry] : entries_)
        ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    std::vector<MapAnnotationPtr> result;
    result.reserve(ordered.size());
    for (const Entry* e : ordered)
        result.push_back(e->annotation);
    return result;
}

bool MapPins::contains(const MapAnnotationPtr& annotation) const {
    return annotation && ids_.count(annotation.get());
}

const MapPins::Entry* MapPins::find(std::uint64_t id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

MapAnnotationView* MapPins::viewFor(const MapAnnotationPtr& annotation) const {
    if (!annotation) return nullptr;
    const auto it = ids_.find(annotation.get());
    if (it == ids_.end()) return nullptr;
    return entries_.at(it->second).view.get();
}

std::unique_ptr<MapAnnotationView> MapPins::dequeueReusableView(const QString& reuseIdentifier) {
    const auto it = reuseQueue_.find(reuseIdentifier);
    if (it == reuseQueue_.end() || it->second.empty()) return nullptr;
    auto view = std::move(it->second.back());
    it->second.pop_back();
    return view;
}

void MapPins::ensureView(Entry& entry) {
    if (entry.view) return;
    std::unique_ptr<MapAnnotationView> view;
    if (delegate_) view = delegate_->viewForAnnotation(map_, entry.annotation);
    if (!view) {
        view = dequeueReusableView(QString());
        if (!view) {
            view = std::make_unique<MapAnnotationView>(entry.annotation, QString());
            view->setImage(defaultMarker_);
        }
    }
    if (view->annotation() != entry.annotation) view->setAnnotation(entry.annotation);
    entry.view = std::move(view);
    withViews_.insert(entry.id);
}

void MapPins::recycleViewsNotSeen() {
    for (auto it = withViews_.begin(); it != withViews_.end();) {
        Entry& entry = entries_.at(*it);
        if (entry.seenInRound == round_ || entry.id == selected_) {
            ++it;
            continue;
        }
        recycle(std::move(entry.view));
        it = withViews_.erase(it);
    }
}

// --- Selection ---------------------------------------------------------------------------

void MapPins::select(const MapAnnotationPtr& annotation) {
    if (!annotation) return;
    const auto it = ids_.find(annotation.get());
    if (it == ids_.end()) return;
    setSelected(it->second);
}

void MapPins::deselect(const MapAnnotationPtr& annotation) {
    if (!annotation || !selected_) return;
    const auto it = ids_.find(annotation.get());
    if (it != ids_.end() && it->second == selected_) setSelected(0);
}

void MapPins::setSelected(std::uint64_t id) {
    if (id == selected_) return;
    if (selected_) {
        Entry& old = entries_.at(selected_);
        selected_ = 0;
        if (old.view) {
            old.view->setSelected(false);
            if (delegate_) delegate_->didDeselectAnnotationView(map_, *old.view);
        }
    }
    if (id && entries_.count(id)) {
        Entry& entry = entries_.at(id);
        ensureView(entry);
        selected_ = id;
        entry.view->setSelected(true);
        if (delegate_) delegate_->didSelectAnnotationView(map_, *entry.view);
    }
    ++generation_;
    changed_();
}

MapAnnotationPtr MapPins::selected() const {
    return selected_ ? entries_.at(selected_).annotation : nullptr;
}

} // namespace lumivex
