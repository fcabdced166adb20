#include "ImageView.h"

#include <QPainter>
#include <QPainterPath>

namespace lumivex::ui {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setImage(const QImage& image) {
    image_ = image;
    icon_ = QIcon();
    update();
}

void ImageView::setIcon(const QIcon& icon) {
    icon_ = icon;
    image_ = QImage();
    update();
}

void ImageView::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void ImageView::setCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw(p, rect(), icon_, contentMode, cornerRadius_, image_, background_);
}

void ImageView::draw(QPainter& p, const QRectF& rect, const QIcon& icon, ContentMode mode, qreal cornerRadius,
                     const QImage& image, const QColor& background) {
    p.save();
    if (cornerRadius > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(rect, cornerRadius, cornerRadius);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(rounded, Qt::IntersectClip);
    }
    if (background.isValid()) p.fillRect(rect, background);
    QSizeF natural = image.size();
    if (image.isNull() && !icon.isNull()) {
        const auto sizes = icon.availableSizes();
        natural = sizes.isEmpty() ? rect.size() : QSizeF(sizes.first());
    }
    if (image.isNull() && icon.isNull()) {
        p.restore();
        return;
    }
    QRectF target = rect;
    if (mode != ContentMode::scaleToFill && natural.width() > 0 && natural.height() > 0) {
        const QSizeF scaled = natural.scaled(
            rect.size(), mode == ContentMode::scaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(rect.left() + (rect.width() - scaled.width()) / 2,
                                rect.top() + (rect.height() - scaled.height()) / 2),
                        scaled);
    }
    if (cornerRadius <= 0) p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) {
        p.drawImage(target, image);
    } else {
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        const QPixmap pm = icon.pixmap(target.size().toSize(), dpr);
        p.drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    p.restore();
}

} // namespace lumivex::ui
