#include "SvgIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace lumivex {

namespace {
std::shared_ptr<QSvgRenderer> makeRenderer(const QByteArray& svg) {
    if (svg.isEmpty()) return nullptr;
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid()) return nullptr;
    renderer->setAspectRatioMode(Qt::KeepAspectRatio);
    return renderer;
}

// Where an image of `content` proportions fits inside `bounds`, centred.
QRectF fitted(const QSizeF& content, const QRectF& bounds) {
    if (content.isEmpty()) return bounds;
    const QSizeF size = content.scaled(bounds.size(), Qt::KeepAspectRatio);
    return {bounds.x() + (bounds.width() - size.width()) / 2, bounds.y() + (bounds.height() - size.height()) / 2,
            size.width(), size.height()};
}
} // namespace

SvgIconEngine::SvgIconEngine(const QByteArray& offSvg, const QByteArray& onSvg)
    : off_(makeRenderer(offSvg)), on_(makeRenderer(onSvg)) {}

std::shared_ptr<QSvgRenderer> SvgIconEngine::rendererFor(QIcon::State state) const {
    if (state == QIcon::On && on_) return on_;
    return off_ ? off_ : on_;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const auto renderer = rendererFor(state);
    if (!renderer) return;
    painter->save();
    if (mode == QIcon::Disabled) painter->setOpacity(painter->opacity() * 0.4);
    renderer->render(painter, fitted(renderer->defaultSize(), rect));
    painter->restore();
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

// QIcon hands over the size already multiplied by the pixel ratio.
QPixmap SvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    if (!rendererFor(state) || size.isEmpty()) return {};
    const QSize pixels = size;
    QPixmap result(pixels);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), pixels), mode, state);
    }
    result.setDevicePixelRatio(scale);
    return result;
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State state) {
    const auto renderer = rendererFor(state);
    if (!renderer) return {};
    return fitted(renderer->defaultSize(), QRectF(QPointF(0, 0), QSizeF(size))).size().toSize();
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State state) {
    const auto renderer = rendererFor(state);
    if (!renderer) return {};
    return {renderer->defaultSize()};
}

QIconEngine* SvgIconEngine::clone() const {
    return new SvgIconEngine(*this);
}

QString SvgIconEngine::key() const {
    return QStringLiteral("lumivex-svg");
}

bool SvgIconEngine::isNull() {
    return !off_ && !on_;
}

} // namespace lumivex
