#pragma once

#include "UI/Controls/ButtonKind.h"

#include <QPushButton>

namespace lumivex {

// An icon button made by kind: the kind's image, its selected image while selected, and
// the kind's size. A tap does not change the selected state; the owning screen sets it.
// A kind with a selected image is a toggle: its selected state is Qt's checked state, so
// assistive technology reports it; the other kinds are plain push buttons.
class Buttons : public QPushButton {
    Q_OBJECT
  public:
    explicit Buttons(ButtonKind kind, QWidget* parent = nullptr);

    ButtonKind kind() const { return kind_; }
    void setSelected(bool selected);
    bool isSelected() const;
    // The image currently shown; null when the asset is missing.
    QIcon currentImage() const;
    // Name of the image asset currently shown (empty when it is missing).
    QString currentImageName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    ButtonKind kind_;
    ButtonKindStyle style_;
    bool selected_ = false; // for the kinds that do not toggle
};

} // namespace lumivex
