#pragma once

#include <QColor>
#include <QWidget>

namespace lumivex {

// A rounded rectangle with a fill and an optional border: the card of a result row and its
// distance badge. The radius is capped at half the shorter side, so a small window still
// draws a pill, not a broken shape.
class RoundedView : public QWidget {
    Q_OBJECT
  public:
    explicit RoundedView(QWidget* parent = nullptr);

    void setCornerRadius(qreal radius);
    void setFillColor(const QColor& color);
    void setBorder(const QColor& color, qreal width);
    QColor fillColor() const { return fill_; }
    QColor borderColor() const { return border_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    qreal radius_ = 0;
    QColor fill_;
    QColor border_;
    qreal borderWidth_ = 0;
};

} // namespace lumivex
