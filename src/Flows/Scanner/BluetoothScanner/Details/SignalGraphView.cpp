#include "SignalGraphView.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumivex {

namespace {
constexpr int graphHeight = 44;
} // namespace

SignalGraphView::SignalGraphView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(L10n::detailsSignalGraph());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SignalGraphView::setPoints(const std::deque<SignalFollower::Point>& points, double now) {
    points_ = points;
    now_ = now;
    update();
}

QSize SignalGraphView::sizeHint() const {
    return {240, graphHeight};
}

QSize SignalGraphView::minimumSizeHint() const {
    return {120, graphHeight};
}

void SignalGraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Colors::hexEBEBEB(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 6, 6);
    if (points_.empty()) return;
    const auto x = [&](double at) {
        const double age = std::clamp(now_ - at, 0.0, SignalFollower::historySeconds);
        return area.right() - 4 - (area.width() - 8) * age / SignalFollower::historySeconds;
    };
    const auto y = [&](double level) {
        const double share = std::clamp((level - weakest) / (strongest - weakest), 0.0, 1.0);
        return area.bottom() - 4 - (area.height() - 8) * share;
    };
    QPainterPath line;
    line.moveTo(x(points_.front().at), y(points_.front().level));
    for (const auto& point : points_)
        line.lineTo(x(point.at), y(point.level));
    painter.setPen(QPen(Colors::mainBlue(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setBrush(Colors::mainBlue());
    painter.drawEllipse(QPointF(x(points_.back().at), y(points_.back().level)), 3, 3);
}

} // namespace lumivex
