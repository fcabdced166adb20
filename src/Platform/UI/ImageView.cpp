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
    if (cornerRadius_ > 0) {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(rounded);
    }
    if (background_.isValid()) p.fillRect(rect(), background_);
    QImage source = image_;
    QSizeF natural = source.size();
    if (source.isNull() && !icon_.isNull()) {
        const auto sizes = icon_.availableSizes();
        natural = sizes.isEmpty() ? QSizeF(size()) : QSizeF(sizes.first());
    }
    if (source.isNull() && icon_.isNull()) return;
    QRectF target = rect();
    if (contentMode != ContentMode::scaleToFill && natural.width() > 0 && natural.height() > 0) {
        QSizeF scaled = natural.scaled(
            size(), contentMode == ContentMode::scaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }
    if (cornerRadius_ <= 0) p.setClipRect(rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!source.isNull()) {
        p.drawImage(target, source);
    } else {
        const qreal dpr = devicePixelRatioF();
        const QPixmap pm = icon_.pixmap(target.size().toSize(), dpr);
        p.drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
}

} // namespace lumivex::ui
