#pragma once

#include "Platform/UI/TableView.h"

#include <QLabel>

namespace lumivex {

// One numbered step: the number and the title in the accent colour, the text under them.
class HowToUseViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("HowToUseViewCell");

    explicit HowToUseViewCell(QWidget* parent = nullptr);

    void configure(const QString& number, const QString& title, const QString& text);
    // The height the step needs at a width, so that nothing is cut off.
    static int heightFor(int width, const QString& title, const QString& text);
    // The height of a text wrapped at a width.
    static int textHeight(const QFont& font, int width, const QString& text);

    QLabel* numberLabel() const { return numberLabel_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* subtitleLabel() const { return subtitleLabel_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* numberLabel_;
    QLabel* titleLabel_;
    QLabel* subtitleLabel_;
};

} // namespace lumivex
