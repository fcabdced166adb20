#pragma once

#include "InfoViewDelegate.h"

#include "Platform/UI/ImageView.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

namespace lumivex {

// The distance card: the chosen pin's title and its distance from the user, with a close
// button. It reports vertical drags of a finger (or the mouse) on it as a pan gesture.
class InfoView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int cardHeight = 186;

    explicit InfoView(QWidget* parent = nullptr);

    enum class PanState { began, changed, ended, cancelled };
    // The pan gesture's handler: its state and the finger's vertical movement since it
    // began, in the card's own coordinates.
    std::function<void(PanState state, double translationY)> panGesture;

    InfoViewDelegate* delegate = nullptr; // the screen; not owned
    QLabel* titleLabel;
    QWidget* viewDistance;
    QPushButton* closeButton;
    QLabel* titleDistanceLabel;
    ui::ImageView* imageView;
    QLabel* distanceLabel;

    void closeTapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool panning_ = false;
    double panStartY_ = 0;
};

} // namespace lumivex
