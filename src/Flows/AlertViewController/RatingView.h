#pragma once

#include "RatingViewDelegate.h"

#include "Platform/UI/ImageView.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace lumivex {

// The rating dialog's card: a picture, the question and "Yes" / "No". In the dislike state it
// shows the hearts and the second question and grows to 305 points.
class RatingView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int cardWidth = 328;
    static constexpr int likeHeight = 278;
    static constexpr int dislikeHeight = 305;

    explicit RatingView(QWidget* parent = nullptr);

    RatingViewDelegate* delegate = nullptr; // the dialog, which outlives its card

    void showDislikeState();
    // The height the card needs at `width`: its state's height, or more when the texts need it.
    int heightFor(int width) const;
    int stateHeight() const { return stateHeight_; }

    ui::ImageView* starImageView() const { return starImageView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* yesButton() const { return yesButton_; }
    QPushButton* noButton() const { return noButton_; }
    QString starImageName() const { return starImageName_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutCard();
    int contentHeight(int width) const;

    ui::ImageView* starImageView_;
    QLabel* titleLabel_;
    QPushButton* yesButton_;
    QPushButton* noButton_;
    QString starImageName_;
    int stateHeight_ = likeHeight;
};

} // namespace lumivex
