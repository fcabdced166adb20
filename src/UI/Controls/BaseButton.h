#pragma once

#include <QPushButton>

namespace lumivex {

// The wide filled action button. "mainBlue" with a "mainWhite" title; while pressed the
// background is "hex0f65c2" and the title "textMain" at 30 % opacity. Its corner radius
// goes back to the shared button radius whenever the button is laid out.
class BaseButton : public QPushButton {
    Q_OBJECT
  public:
    explicit BaseButton(const QString& title = QString(), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    QColor backgroundColor() const;
    QColor titleColor() const;
    qreal cornerRadius() const { return cornerRadius_; }
    // Holds until the button is next laid out (resized).
    void setCornerRadius(qreal radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    qreal cornerRadius_;
};

} // namespace lumivex
