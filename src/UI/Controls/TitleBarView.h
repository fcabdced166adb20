#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace lumivex {

// The top bar of a modal screen or panel: a centred title (Semibold 22, "textMain") with an
// optional control at each side, and a 1-point line under it. The title stays centred on the
// bar whatever the controls' widths, and wraps rather than being cut off.
class TitleBarView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int minimumHeight = 52;

    TitleBarView(const QString& title, QWidget* left, QWidget* right, const QColor& lineColor,
                 QWidget* parent = nullptr);

    // A plain text button in the accent colour, such as "Done", named for accessibility.
    static QPushButton* textButton(const QString& title, QWidget* parent = nullptr);
    // The bar of a modal screen: the title with "Done" (in the user's language) at the right,
    // over a "textGray" line.
    static TitleBarView* withDoneButton(const QString& title, QWidget* parent);
    QPushButton* doneButton() const { return doneButton_; }

    QLabel* titleLabel() const { return titleLabel_; }
    QWidget* separatorView() const { return separator_; }

  private:
    QLabel* titleLabel_;
    QWidget* separator_;
    QPointer<QPushButton> doneButton_;
};

} // namespace lumivex
