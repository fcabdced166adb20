#pragma once

#include <QPushButton>

namespace lumivex {

// The switch in the camera tab's navigation bar that marks glints in the picture: an icon
// button, 25 by 25 points, that turns on and off with each tap. A screen reader's toggle
// action and a tap do the same, and both report the new state through toggled().
class GlintMarkingButton : public QPushButton {
    Q_OBJECT
  public:
    static constexpr int side = 25;

    explicit GlintMarkingButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {side, side}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace lumivex
