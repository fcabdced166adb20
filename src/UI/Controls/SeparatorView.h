#pragma once

#include <QWidget>

namespace lumivex {

// A "lightGray" hairline half a point high. Widget geometry is in whole device-independent
// pixels, so the view takes one and draws the line in its top half: one physical pixel on a
// 2x screen; on a 1x screen one pixel, the thinnest line it can show.
class SeparatorView : public QWidget {
    Q_OBJECT
  public:
    static constexpr qreal lineHeight = 0.5;

    explicit SeparatorView(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lumivex
