#include "TextContrast.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace lumivex::testing {

namespace {
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QString where(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QString name = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path.prepend(name);
        if (path.size() == 3) break;
    }
    return path.join(QLatin1Char('/'));
}

// The ratio between the box's most common colour and the colour that differs most from it.
double paintedContrast(const QImage& shot, const QRect& box) {
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    if (counts.size() < 2) return 21; // nothing drawn in the box: nothing to judge
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(background), QColor(it.key())));
    return best;
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList lowContrastTexts(QWidget* top) {
    QStringList found;
    const QImage shot = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.width() / qreal(std::max(1, top->width()));
    const auto judge = [&](QWidget* w, const QString& text) {
        if (text.trimmed().isEmpty() || !w->isVisibleTo(top) || !w->isEnabled()) return;
        // Only the part a person sees: within every widget around it.
        QRect seen = QRect(w->mapTo(top, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
            seen &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        seen &= top->rect();
        if (seen.width() < 4 || seen.height() < 4) return;
        const QRect box = QRectF(QPointF(seen.topLeft()) * scale, QSizeF(seen.size()) * scale).toAlignedRect();
        const QFont font = w->font();
        const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        const bool large = px >= 24 || (px >= 18.5 && font.bold());
        const double ratio = paintedContrast(shot, box.intersected(shot.rect()));
        if (ratio + 1e-6 < (large ? 3.0 : 4.5))
            found << QStringLiteral("%1 \"%2\": %3:1").arg(where(w), text.simplified().left(60)).arg(ratio, 0, 'f', 2);
    };
    for (QLabel* label : top->findChildren<QLabel*>())
        if (label->pixmap().isNull()) judge(label, label->text());
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
        judge(button, button->text());
    return found;
}

} // namespace lumivex::testing
