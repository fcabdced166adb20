#pragma once

#include <QColor>
#include <QWidget>

namespace lumivex {

// A clear view that only draws a border along its edge, optionally with rounded corners.
// It lets taps through to what lies below.
class BorderView : public QWidget {
    Q_OBJECT
  public:
    BorderView(QColor color, qreal width, qreal cornerRadius, QWidget* parent = nullptr);

    QColor borderColor() const { return color_; }
    qreal borderWidth() const { return width_; }
    qreal cornerRadius() const { return radius_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    qreal width_;
    qreal radius_;
};

} // namespace lumivex
