#include "WatchAlertViewController.h"

#include "Manager/Watch/TrackerFrame.h"
#include "Platform/Map/MapAnnotationView.h"
#include "Platform/Map/MapView.h"
#include "Platform/UI/NavigationController.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/NoticeLabel.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Localization/WatchWords.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QEvent>
#include <QLineF>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivex {

namespace {

// One numbered stop of the trail.
class TrailPin final : public MapAnnotation {
  public:
    TrailPin(MapCoordinate at, int number) : at_(at), number_(number) {}
    MapCoordinate coordinate() const override { return at_; }
    std::optional<QString> title() const override { return QString::number(number_); }
    int number() const { return number_; }

  private:
    MapCoordinate at_;
    int number_;
};

// The numbered pins' radius on screen, in pixels.
constexpr qreal pinRadius = 14;

QImage numberedPin(int number) {
    const qreal ratio = 2;
    QImage image(QSize(28, 28) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colors::mainWhite(), 2));
    p.setBrush(Colors::mainRed());
    p.drawEllipse(QRectF(2, 2, 24, 24));
    p.setPen(Colors::mainWhite());
    QFont font = Fonts::semibold(12);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRectF(2, 2, 24, 24), Qt::AlignCenter, QString::number(number));
    return image;
}

// The line through the trail's stops, drawn over the map wherever it has moved to.
class TrailLine final : public QWidget {
  public:
    TrailLine(MapView* map, std::vector<MapCoordinate> points) : QWidget(map), map_(map), points_(std::move(points)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(map->rect());
        map->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == map_ && event->type() == QEvent::Resize) setGeometry(map_->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        if (points_.size() < 2) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Colors::mainRed(), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        // Each leg stops at the edge of its stops' pins, so that the line never crosses a
        // pin's number (the pins are drawn below this layer).
        for (std::size_t i = 1; i < points_.size(); ++i) {
            QLineF leg(map_->pointForCoordinate(points_[i - 1]), map_->pointForCoordinate(points_[i]));
            const qreal length = leg.length();
            if (length <= 2 * pinRadius) continue;
            const QPointF step = (leg.p2() - leg.p1()) * (pinRadius / length);
            p.drawLine(QLineF(leg.p1() + step, leg.p2() - step));
        }
    }

  private:
    MapView* map_;
    std::vector<MapCoordinate> points_;
};

QLabel* wrapped(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString separationWords(Separation s) {
    switch (s) {
    case Separation::separated:
        return L10n::watchSeparated();
    case Separation::withOwner:
        return L10n::watchWithOwner();
    case Separation::unknown:
        break;
    }
    return L10n::watchSeparationUnknown();
}

QString placeWords(const WatchPlace& place) {
    if (place.position)
        return WatchWords::position(place.position->latitude, place.position->longitude, place.position->accuracy);
    if (const auto subnet = place.subnet()) return WatchWords::network(*subnet);
    return WatchWords::unknownPlace();
}

} // namespace

WatchAlertViewController::WatchAlertViewController(std::int64_t tracker, Dependencies dependencies)
    : trackerId_(tracker), deps_(std::move(dependencies)) {
    setTitle(L10n::watchScreenTitle());
}

WatchAlertViewController::~WatchAlertViewController() {
    if (map_) map_->setDelegate(nullptr);
}

void WatchAlertViewController::load() {
    auto tracker = deps_.store.tracker(trackerId_);
    if (!tracker) {
        loadProblem_ = tracker.error();
        return;
    }
    tracker_ = *tracker;
    auto sightings = deps_.store.sightings(trackerId_);
    if (!sightings) {
        loadProblem_ = sightings.error();
        return;
    }
    sightings_ = std::move(*sightings);
    for (const auto& s : sightings_)
        if (s.place.position) trailPoints_.push_back(*s.place.position);
}

void WatchAlertViewController::viewDidLoad() {
    load();
    const QDateTime now = deps_.now ? deps_.now() : QDateTime::currentDateTime();
    auto* v = view();
    v->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    auto* outer = new QVBoxLayout(v);
    outer->setContentsMargins(0, 8, 0, 0);
    outer->setSpacing(0);
    auto* bar = TitleBarView::withDoneButton(title(), v);
    closeButton_ = bar->doneButton();
    connect(closeButton_, &QPushButton::clicked, this, &WatchAlertViewController::closeTapped);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(v);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    status_ = new NoticeLabel(QString(), content);
    if (!tracker_) {
        status_->setText(loadProblem_ ? loadProblem_->message : L10n::watchNothing());
        status_->show();
        column->addWidget(status_);
        column->addStretch(1);
        return;
    }
    const WatchTracker& t = *tracker_;
    headline_ =
        wrapped(WatchWords::tracker(toString(t.family), t.name), Fonts::semibold(20), Colors::textMain(), content);
    column->addWidget(headline_);
    const auto verdict = WatchRule::judge(sightings_, t.lastSeen);
    const QDateTime since = verdict.since.isValid() ? verdict.since : t.firstSeen;
    since_ =
        wrapped(L10n::watchSince().arg(WatchWords::when(since, now)), Fonts::regular(15), Colors::textGray(), content);
    column->addWidget(since_);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    findButton_ = new BaseButton(L10n::watchFind(), content);
    mineButton_ = new BaseButton(t.mine ? L10n::watchNotMine() : L10n::watchActionMine(), content);
    connect(findButton_, &QPushButton::clicked, this, &WatchAlertViewController::findTapped);
    connect(mineButton_, &QPushButton::clicked, this, &WatchAlertViewController::mineTapped);
    buttons->addWidget(findButton_, 1);
    buttons->addWidget(mineButton_, 1);
    column->addLayout(buttons);
    column->addWidget(status_);
    if (t.mine) {
        status_->setText(L10n::watchMarkedMine());
        status_->show();
    }

    auto* trailTitle = wrapped(L10n::watchTrail(), Fonts::semibold(17), Colors::textMain(), content);
    column->addWidget(trailTitle);
    buildMap(content, column);

    column->addWidget(wrapped(L10n::watchSightings(), Fonts::semibold(17), Colors::textMain(), content));
    int number = 0;
    for (const auto& s : sightings_) {
        QString place = placeWords(s.place);
        if (s.place.position) place = QStringLiteral("%1. %2").arg(++number).arg(place);
        QString line = L10n::watchSighting().arg(WatchWords::when(s.firstSeen, now), WatchWords::when(s.lastSeen, now),
                                                 place, separationWords(s.separation));
        if (s.rssi) line += QStringLiteral(" · %1 dBm").arg(*s.rssi);
        auto* label = wrapped(line, Fonts::regular(14), Colors::textMain(), content);
        sightingLabels_.push_back(label);
        column->addWidget(label);
    }

    column->addWidget(wrapped(L10n::watchReasons(), Fonts::semibold(17), Colors::textMain(), content));
    for (const auto& reason : t.reasons) {
        const QString key = QStringLiteral("evidence.ble.") + reason.code;
        const QString words = Catalogue::contains(key) ? Catalogue::text(key) : reason.text;
        auto* label = wrapped(QStringLiteral("• ") + words, Fonts::regular(14), Colors::textMain(), content);
        reasonLabels_.push_back(label);
        column->addWidget(label);
    }
    column->addStretch(1);
}

void WatchAlertViewController::viewWillAppear(bool) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void WatchAlertViewController::viewWillDisappear(bool) {
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void WatchAlertViewController::buildMap(QWidget* parent, QVBoxLayout* column) {
    if (trailPoints_.empty() || !deps_.tiles || !deps_.scheduler) {
        column->addWidget(wrapped(L10n::watchNoTrail(), Fonts::regular(14), Colors::textGray(), parent));
        return;
    }
    map_ = new MapView(*deps_.scheduler, deps_.tiles, parent);
    map_->setMinimumHeight(220);
    map_->setDelegate(this);
    map_->setAccessibleName(L10n::watchTrail());
    std::vector<MapCoordinate> points;
    std::vector<MapAnnotationPtr> pins;
    double south = 90, north = -90, west = 180, east = -180;
    for (std::size_t i = 0; i < trailPoints_.size(); ++i) {
        const MapCoordinate c{trailPoints_[i].latitude, trailPoints_[i].longitude};
        points.push_back(c);
        pins.push_back(std::make_shared<TrailPin>(c, int(i) + 1));
        south = std::min(south, c.latitude);
        north = std::max(north, c.latitude);
        west = std::min(west, c.longitude);
        east = std::max(east, c.longitude);
    }
    map_->addAnnotations(pins);
    // The whole trail with a margin, and never closer than a few streets.
    map_->setRegion(CoordinateRegion{{(south + north) / 2, (west + east) / 2},
                                     std::max(0.01, (north - south) * 1.4),
                                     std::max(0.01, (east - west) * 1.4)},
                    false);
    trail_ = new TrailLine(map_, std::move(points));
    column->addWidget(map_);
}

std::unique_ptr<MapAnnotationView> WatchAlertViewController::viewForAnnotation(MapView&,
                                                                               const MapAnnotationPtr& annotation) {
    const auto* pin = dynamic_cast<const TrailPin*>(annotation.get());
    if (!pin) return nullptr;
    auto view = std::make_unique<MapAnnotationView>(annotation, QStringLiteral("TrailPin"));
    view->setImage(numberedPin(pin->number()));
    return view;
}

void WatchAlertViewController::mineTapped() {
    if (!tracker_ || !deps_.markMine) return;
    const bool mine = !tracker_->mine;
    Status done = mine ? deps_.markMine(trackerId_) : deps_.store.setMine(trackerId_, false);
    if (!done) {
        status_->setText(done.error().message);
        status_->show();
        return;
    }
    tracker_->mine = mine;
    mineButton_->setTitle(mine ? L10n::watchNotMine() : L10n::watchActionMine());
    status_->setText(L10n::watchMarkedMine());
    status_->setVisible(mine);
}

void WatchAlertViewController::findTapped() {
    if (tracker_ && deps_.find) deps_.find(*tracker_);
}

void WatchAlertViewController::closeTapped() {
    if (navigationController() && navigationController()->presentingViewController())
        navigationController()->dismiss(true);
    else
        dismiss(true);
}

} // namespace lumivex
