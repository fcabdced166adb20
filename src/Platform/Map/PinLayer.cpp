#include "PinLayer.h"

#include "MapCamera.h"
#include "MapPins.h"
#include "TileMath.h"

#include "Platform/Core/Scheduler.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace lumivex {

namespace {
// How far the picture reaches beyond each edge of the map.
constexpr int layerMargin = 256;
// How far a pin's picture may reach beyond its point; pins up to this far outside are drawn.
constexpr double pinReach = 64;
} // namespace

PinLayer::PinLayer(Scheduler& scheduler, MapPins& pins, std::function<void()> changed)
    : scheduler_(scheduler), pins_(pins), changed_(std::move(changed)) {}

PinLayer::~PinLayer() = default;

bool PinLayer::Picture::serves(double z, std::uint64_t g, const QRectF& view) const {
    return valid && zoom == z && generation == g && QRectF(area).contains(view);
}

QRectF PinLayer::areaNow(const MapCamera& camera) const {
    const double scale = std::exp2(camera.zoom() - shown_.zoom);
    return QRectF(QPointF(shown_.area.topLeft()) * scale, QSizeF(shown_.area.size()) * scale);
}

QPointF PinLayer::roundedTopLeft(const MapCamera& camera) const {
    const QPointF exact = camera.topLeftPixel();
    return QPointF(std::round(exact.x()), std::round(exact.y()));
}

bool PinLayer::isCurrent(const MapCamera& camera) const {
    const auto [zoom, view] = camera.destination();
    return !pending_ && shown_.serves(zoom, pins_.generation(), view);
}

void PinLayer::forget(std::uint64_t id) {
    std::erase_if(shown_.drawn, [id](const DrawnPin& pin) { return pin.id == id; });
}

void PinLayer::draw(QPainter& painter, const QPointF& topLeft, const MapCamera& camera, bool dragging, qreal pixelRatio,
                    MapFrameStats& frame) {
    const auto [zoom, view] = camera.destination();
    const std::uint64_t generation = pins_.generation();
    const bool served = shown_.serves(zoom, generation, view) || (pending_ && pending_->serves(zoom, generation, view));
    // A drag or a glide keeps moving the picture it has until it runs out of it; an animation
    // asks at once for the picture where it ends.
    const QSize size = camera.size();
    const bool fits = shown_.valid && areaNow(camera).contains(QRectF(topLeft, QSizeF(size)));
    if (!served && !(dragging && fits)) ask(zoom, view, size, pixelRatio, frame);
    if (!shown_.valid || shown_.drawn.empty()) return;
    const QRectF area = areaNow(camera);
    const QRectF target(area.topLeft() - topLeft, area.size());
    const QRectF visible = target.intersected(QRectF(QPointF(0, 0), QSizeF(size)));
    if (visible.isEmpty()) return;
    const double toLayer = double(shown_.image.width()) / target.width();
    painter.drawImage(visible, shown_.image,
                      QRectF((visible.topLeft() - target.topLeft()) * toLayer, visible.size() * toLayer));
}

void PinLayer::ask(double zoom, const QRectF& view, QSize size, qreal pixelRatio, MapFrameStats& frame) {
    frame.pinLayerAsked = true;
    if (pending_) {
        // One picture on its way at a time: this wish is met once it is back.
        return;
    }
    ++draws_;
    auto picture = std::make_shared<Picture>();
    picture->valid = true;
    picture->zoom = zoom;
    picture->generation = pins_.generation();
    picture->area = QRect(int(std::floor(view.left())) - layerMargin, int(std::floor(view.top())) - layerMargin,
                          size.width() + 2 * layerMargin, size.height() + 2 * layerMargin);
    const QRect& area = picture->area;

    struct Candidate {
        MapPins::Entry* entry;
        QPointF world; // the annotation's point in world pixels (this copy of the world)
        bool selected;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(pins_.count());
    pins_.beginRound();
    if (pins_.count() != 0) {
        const double w = TileMath::worldSize(zoom);
        const QRectF reach = QRectF(area).adjusted(-pinReach, -pinReach, pinReach, pinReach);
        const int firstCopy = int(std::floor(reach.left() / w)), lastCopy = int(std::floor(reach.right() / w));
        const std::uint64_t selected = pins_.selectedId();
        for (int copy = firstCopy; copy <= lastCopy; ++copy) {
            const QRectF part = QRectF(reach.left() / w - copy, reach.top() / w, reach.width() / w, reach.height() / w)
                                    .intersected(QRectF(0, 0, 1, 1));
            if (part.isEmpty()) continue;
            pins_.query(part, [&](MapPins::Entry& entry, const QPointF& p) {
                candidates.push_back({&entry, QPointF((p.x() + copy) * w, p.y() * w), entry.id == selected});
            });
        }
    }
    // Views of pins that left the picture go back to the queue first, so that the pins coming
    // into it can take them.
    pins_.recycleViewsNotSeen();
    for (Candidate& c : candidates)
        pins_.ensureView(*c.entry);

    // Front first: the selected pin, then from south to north (a pin lower on the screen
    // hides the top of the one above it), later ones in front of earlier ones.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.selected != b.selected) return a.selected;
        if (a.world.y() != b.world.y()) return a.world.y() > b.world.y();
        return a.entry->id > b.entry->id;
    });
    std::unordered_map<qint64, int> pictureIndex;
    const QRect bounds(QPoint(0, 0), area.size());
    picture->drawn.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        const MapAnnotationView& pinView = *c.entry->view;
        const QImage& image = pinView.image().isNull() ? pins_.defaultMarker() : pinView.image();
        const QSize logical = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        // Placed on whole world pixels, so the same pin lands on the same pixel in any picture.
        const QPoint world(int(std::lround(c.world.x() + pinView.centerOffset.x() - logical.width() / 2.0)),
                           int(std::lround(c.world.y() + pinView.centerOffset.y() - logical.height() / 2.0)));
        const QRect target(world - area.topLeft(), logical);
        if (!target.intersects(bounds)) continue;
        auto [it, added] = pictureIndex.try_emplace(image.cacheKey(), int(picture->pictures.size()));
        if (added) picture->pictures.push_back(image);
        picture->drawn.push_back({c.entry->id, target, it->second});
    }
    pending_ = *picture;
    pending_->pictures.clear();

    std::weak_ptr<bool> alive = alive_;
    Scheduler& scheduler = scheduler_;
    scheduler_.background([this, &scheduler, alive, picture, pixelRatio] {
        picture->image = QImage(picture->area.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
        picture->image.setDevicePixelRatio(pixelRatio);
        picture->image.fill(Qt::transparent);
        QPainter painter(&picture->image);
        for (auto it = picture->drawn.rbegin(); it != picture->drawn.rend(); ++it)
            painter.drawImage(it->rect.topLeft(), picture->pictures[std::size_t(it->picture)]);
        painter.end();
        scheduler.post([this, alive, picture] {
            if (alive.lock()) arrived(picture);
        });
    });
}

void PinLayer::arrived(std::shared_ptr<Picture> picture) {
    pending_.reset();
    // Pins removed while it was drawn are left out of hit testing; the next frame asks for a
    // picture without them.
    std::erase_if(picture->drawn, [this](const DrawnPin& pin) { return !pins_.find(pin.id); });
    shown_ = std::move(*picture);
    changed_();
}

MapAnnotationPtr PinLayer::annotationAt(const QPointF& point, const MapCamera& camera) const {
    if (!shown_.valid) return nullptr;
    const QRectF area = areaNow(camera);
    const QPointF inLayer = (point + roundedTopLeft(camera) - area.topLeft()) * (shown_.area.width() / area.width());
    const QPoint p(int(std::floor(inLayer.x())), int(std::floor(inLayer.y())));
    for (const DrawnPin& pin : shown_.drawn) {
        if (!pin.rect.contains(p)) continue;
        const QImage& image = shown_.pictures[std::size_t(pin.picture)];
        const qreal ratio = image.devicePixelRatio();
        const QPoint inImage(int((p.x() - pin.rect.x()) * ratio), int((p.y() - pin.rect.y()) * ratio));
        if (image.valid(inImage) && qAlpha(image.pixel(inImage)) == 0) continue;
        if (const MapPins::Entry* entry = pins_.find(pin.id)) return entry->annotation;
    }
    return nullptr;
}

std::vector<AnnotationInSight> PinLayer::inSight(const MapCamera& camera, std::size_t limit) const {
    std::vector<AnnotationInSight> found;
    if (!shown_.valid) return found;
    const QRectF area = areaNow(camera);
    const QPointF topLeft = roundedTopLeft(camera);
    const double scale = area.width() / shown_.area.width();
    const QRectF sight(QPointF(0, 0), QSizeF(camera.size()));
    std::unordered_set<std::uint64_t> seen;
    for (const DrawnPin& pin : shown_.drawn) {
        const QRectF rect(QPointF(pin.rect.topLeft()) * scale + area.topLeft() - topLeft,
                          QSizeF(pin.rect.size()) * scale);
        if (!rect.intersects(sight) || !seen.insert(pin.id).second) continue;
        if (const MapPins::Entry* entry = pins_.find(pin.id)) found.push_back({entry->annotation, rect});
    }
    if (found.size() > limit) {
        const QPointF middle = sight.center();
        const auto distance = [middle](const AnnotationInSight& a) {
            const QPointF d = a.rect.center() - middle;
            return QPointF::dotProduct(d, d);
        };
        std::nth_element(found.begin(), found.begin() + std::ptrdiff_t(limit), found.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
        found.resize(limit);
    }
    std::sort(found.begin(), found.end(), [](const AnnotationInSight& a, const AnnotationInSight& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    return found;
}

} // namespace lumivex
