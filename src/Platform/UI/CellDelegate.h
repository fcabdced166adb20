#pragma once

#include "DrawnText.h"

#include <QStyledItemDelegate>

#include <vector>

class QMargins;

namespace lumivex::ui {

// Paints one kind of row from its values, and says how tall the row needs to be from the same
// layout. A row's values are a small value type of its kind, carried in a QVariant: a table's
// cells hold them and paint through their kind's delegate (a cell is one light widget, no tree
// of labels), and an item view over the table's model paints the same rows from the model's
// `TableModel::CellValuesRole`.
//
// The row is painted in `option.rect`; `option.state` says whether it is selected, under the
// pointer or the keyboard's current row. Texts are listed (rowTexts) and drawn from that list,
// so that the layout checks judge them as they judge labels. Main thread only.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Background and pictures (paintBackground), then every text of rowTexts.
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const;
    // The height the row needs at `option.rect.width()`.
    virtual int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const = 0;
    // Every text the row paints, where it paints it in `option.rect`.
    virtual std::vector<DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const = 0;

    // A card: `fill` inside a 1-point `border`, rounded by `radius`, `around` in from `rect`.
    static void drawCard(QPainter& painter, const QRect& rect, const QMargins& around, qreal radius,
                         const QColor& border, const QColor& fill);
    // Text options: wrapped at word boundaries (inside a word only when it is longer than the
    // line), or on one line.
    static QTextOption wrapped(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static QTextOption oneLine(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // The height of `text` wrapped at `width` (at least one line, also for an empty text).
    static int wrappedHeight(const QString& text, const QFont& font, qreal width,
                             const QTextOption& option = wrapped());

  protected:
    // What the row paints under its texts: the row's background, cards, pictures, marks.
    virtual void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const;
};

} // namespace lumivex::ui
