#pragma once

#include "UI/Controls/StackView.h"

#include "Platform/UI/ImageView.h"

#include <QLabel>
#include <QPushButton>

namespace lumivex {

// A filter button of the map: a small pin picture and a title on a white pill, bordered in
// its colour while selected. It is a checkable button whose checked state is the selected
// state, so a screen reader reports it and can toggle it like a click.
class ChooseButton : public QPushButton {
    Q_OBJECT
  public:
    static constexpr int buttonHeight = 32;
    static constexpr int cornerRadius = 16;

    ChooseButton(const QString& title, const QString& imageName, const QColor& selectedBorderColor,
                 QWidget* parent = nullptr);

    StackView* stackView;
    ui::ImageView* buttonImageView;
    QLabel* buttonTitleLabel;
    const QColor selectedBorderColor;

    void setSelected(bool selected) { setChecked(selected); }
    bool isSelected() const { return isChecked(); }
    void toggleSelection() { setChecked(!isChecked()); }

    // Wide enough for the picture and the title in any language.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace lumivex
