#pragma once

#include <QPushButton>

namespace lumivex {

// A round colour button of the camera tab: 32 by 32 points, one image while not selected and
// one while selected. The screen decides the selected state; a tap alone does not change it.
// The selected state is Qt's checked state, which assistive technology reports.
class CameraButtons : public QPushButton {
    Q_OBJECT
  public:
    static constexpr int side = 32;
    static constexpr int cornerRadius = 16;

    CameraButtons(const QString& normalImage, const QString& selectedImage, QWidget* parent = nullptr);

    void setSelected(bool selected) { setChecked(selected); }
    bool isSelected() const { return isChecked(); }
    // Name of the image asset for the current state.
    QString currentImageName() const { return isSelected() ? selectedImage_ : normalImage_; }

    QSize sizeHint() const override { return {side, side}; }

  protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;

  private:
    QString normalImage_;
    QString selectedImage_;
};

} // namespace lumivex
