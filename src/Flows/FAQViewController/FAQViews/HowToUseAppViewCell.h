#pragma once

#include "HowToUseAppOption.h"

#include "Platform/UI/ImageView.h"

#include <QLabel>
#include <QWidget>

namespace lumivex {

// One page of the walk-through: a picture across the top, the title and the text under it.
class HowToUseAppViewCell : public QWidget {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("HowToUseAppViewCell");

    explicit HowToUseAppViewCell(QWidget* parent = nullptr);

    void configure(HowToUseAppOption option);

    // The picture's height by the screen's: 247 points on screens under 670 points high, else
    // 21 % of the screen on a tablet and 47 % on a phone.
    static int pictureHeight(int screenHeight, bool isTablet);

    ui::ImageView* imageView() const { return imageView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* subtitleLabel() const { return subtitleLabel_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    ui::ImageView* imageView_;
    QLabel* titleLabel_;
    QLabel* subtitleLabel_;
};

} // namespace lumivex
