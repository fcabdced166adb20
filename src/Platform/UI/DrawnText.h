#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <vector>

class QPainter;

namespace lumivex::ui {

// A text a widget paints itself rather than through a label: what it says, in which font
// and colour, where, aligned and wrapped how, and the room it has to stay within. A widget
// that paints its texts lists them (DrawsText), draws them from that list, and a layout
// check judges them as it judges labels.
struct DrawnText {
    QString text;
    QFont font;
    QColor color;
    QRectF rect;
    QTextOption option;
    QRectF room;

    // The size the text takes when wrapped (as `option` says) at `width`: the height of its
    // lines and the width of the widest one.
    static QSizeF neededSize(const QString& text, const QFont& font, const QTextOption& option, qreal width);
    QSizeF neededSize() const { return neededSize(text, font, option, rect.width()); }
    void draw(QPainter& painter) const;
};

class DrawsText {
  public:
    virtual ~DrawsText() = default;
    // Every text the widget paints, where it paints it now.
    virtual std::vector<DrawnText> drawnTexts() const = 0;
};

} // namespace lumivex::ui
