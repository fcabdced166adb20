#include "ClippedText.h"

#include "Platform/UI/DrawnText.h"
#include "UI/Controls/Labels.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace lumivex::testing {

namespace {

QString where(const QWidget* widget) {
    QStringList path;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        path.prepend(name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
    }
    return path.join(QLatin1Char('/'));
}

// The rectangle the label may draw its text in.
QRect textRect(const QLabel* label) {
    QRect r = label->contentsRect();
    const int m = label->margin();
    r.adjust(m, m, -m, -m);
    if (label->indent() > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft) r.setLeft(r.left() + label->indent());
        if (a & Qt::AlignRight) r.setRight(r.right() - label->indent());
        if (a & Qt::AlignTop) r.setTop(r.top() + label->indent());
        if (a & Qt::AlignBottom) r.setBottom(r.bottom() - label->indent());
    }
    return r;
}

// What the text needs at the label's width, with the font it is drawn in.
QString cutOf(const QLabel* label) {
    const QRect room = textRect(label);
    QFont font = label->font();
    if (const auto* kind = qobject_cast<const Labels*>(label); kind && kind->shrinksToFit()) font = kind->fittedFont();
    const QFontMetrics metrics(font);
    // Measured from the top: a centred text in a tall measuring box would round its height up.
    const int flags =
        int((label->alignment() & ~Qt::AlignVertical_Mask) | Qt::AlignTop) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
    QStringList cuts;
    if (needed.height() > room.height())
        cuts << QStringLiteral("needs %1 px of height, has %2").arg(needed.height()).arg(room.height());
    if (needed.width() > room.width())
        cuts << QStringLiteral("needs %1 px of width, has %2").arg(needed.width()).arg(room.width());
    return cuts.join(QStringLiteral(", "));
}

// A part of the label outside a widget around it is not drawn.
QString cutByAncestors(const QLabel* label) {
    QRect rect = label->rect();
    const QWidget* child = label;
    for (const QWidget* parent = label->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        // Scrolled content reaches past its viewport by design.
        if (qobject_cast<const QAbstractScrollArea*>(parent)) return {};
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent)
            return {};
        rect.translate(child->pos());
        if (!parent->rect().contains(rect))
            return QStringLiteral("reaches past %1 (%2,%3 %4x%5 in %6x%7)")
                .arg(where(parent))
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height())
                .arg(parent->width())
                .arg(parent->height());
        if (parent->isWindow()) break;
    }
    return {};
}

// What of a painted text does not fit its rectangle, or leaves the room it has.
QString cutOf(const ui::DrawnText& text) {
    const QSizeF needed = text.neededSize();
    QStringList cuts;
    if (needed.height() > std::ceil(text.rect.height()))
        cuts << QStringLiteral("needs %1 px of height, has %2").arg(needed.height()).arg(text.rect.height());
    if (needed.width() > std::ceil(text.rect.width()))
        cuts << QStringLiteral("needs %1 px of width, has %2").arg(needed.width()).arg(text.rect.width());
    if (!text.room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text.rect)) cuts << QStringLiteral("reaches past its room");
    return cuts.join(QStringLiteral(", "));
}

} // namespace

QStringList clippedTexts(QWidget* top) {
    QStringList found;
    for (QLabel* label : top->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(top) || label->text().isEmpty()) continue;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            continue; // laid out by a text document, not by these metrics
        QString cut = cutOf(label);
        if (cut.isEmpty()) cut = cutByAncestors(label);
        if (!cut.isEmpty())
            found << QStringLiteral("%1 \"%2\": %3")
                         .arg(where(label), label->text().replace(QLatin1Char('\n'), QStringLiteral("\\n")), cut);
    }
    // Widgets that paint their own texts, judged the same way; a row of a list included.
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        const auto* painter = dynamic_cast<const ui::DrawsText*>(widget);
        if (!painter || !widget->isVisibleTo(top)) continue;
        for (const ui::DrawnText& text : painter->drawnTexts()) {
            if (text.text.isEmpty()) continue;
            if (const QString cut = cutOf(text); !cut.isEmpty())
                found << QStringLiteral("%1 \"%2\": %3").arg(where(widget), text.text, cut);
        }
    }
    return found;
}

} // namespace lumivex::testing
