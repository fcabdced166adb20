#pragma once

#include <QString>
#include <QWidget>

namespace lumivex::ui {

class TableView;

// One row. Screens subclass it and fill contentView(). The table places it and, once its row
// has left the view, hands it out again for another row (after prepareForReuse).
// A tap, Enter on the table's current row and the accessibility press action all go through
// tap(), so each selects the row the same way.
class TableViewCell : public QWidget {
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

  Q_SIGNALS:
    void tapped();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    friend class TableView;
    QString reuseIdentifier_;
    TableView* table_ = nullptr; // the table that has shown it
    int row_ = -1;               // its row in the table's flat order while shown
    bool pooled_ = false;        // waiting in the table's reuse pool
    bool madeByTable_ = false;   // made by dequeueReusableCell, so the table may delete it
};

} // namespace lumivex::ui
