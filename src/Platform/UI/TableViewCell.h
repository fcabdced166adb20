#pragma once

#include "DrawnText.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QStyleOptionViewItem;

namespace lumivex::ui {

class CellDelegate;
class TableView;

// One row. Screens subclass it: a kind of row holds its values and paints them through the
// CellDelegate of its kind (no widgets inside, so a row costs one light widget); a kind may
// still fill contentView() with widgets. The table places it and, once its row has left the
// view, hands it out again for another row (after prepareForReuse).
// A tap, Enter on the table's current row and the accessibility press action all go through
// tap(), so each selects the row the same way.
class TableViewCell : public QWidget, public DrawsText {
    Q_OBJECT
  public:
    explicit TableViewCell(QString reuseIdentifier, QWidget* parent = nullptr);
    QString reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() { return this; }
    virtual void prepareForReuse() {}
    bool selectable = true;

    // What a tap does: reports tapped() when the row is selectable.
    void tap();
    // What a screen reader reads for the row: the accessible name when one is set, else the
    // texts of its visible labels in order.
    QString accessibleText() const;

    // What the row paints, for its kind's delegate; the row is painted again when they change.
    const QVariant& values() const { return values_; }
    const CellDelegate* cellDelegate() const { return delegate_; }
    // The state and place the delegate paints the row in: the whole cell, the table's focus
    // on it, the pointer over it.
    QStyleOptionViewItem viewOption() const;
    std::vector<DrawnText> drawnTexts() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  Q_SIGNALS:
    void tapped();

  protected:
    // A painted kind names its delegate once, and its values whenever its row changes.
    void setCellDelegate(const CellDelegate* delegate);
    void setValues(QVariant values);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    friend class TableView;
    QString reuseIdentifier_;
    const CellDelegate* delegate_ = nullptr;
    QVariant values_;
    TableView* table_ = nullptr; // the table that has shown it
    int row_ = -1;               // its row in the table's flat order while shown
    bool pooled_ = false;        // waiting in the table's reuse pool
    bool madeByTable_ = false;   // made by dequeueReusableCell, so the table may delete it
};

} // namespace lumivex::ui
