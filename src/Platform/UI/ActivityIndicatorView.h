#pragma once

#include "Platform/Core/Cancellable.h"

#include <QColor>
#include <QWidget>

namespace lumivex::ui {

// The spinning wheel that says "busy": twelve spokes, the bright one going round while it
// animates. Frames come from the scheduler, so the virtual clock drives it in tests.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
  public:
    enum class Style { medium, large };
    explicit ActivityIndicatorView(Style style = Style::medium, QWidget* parent = nullptr);
    ~ActivityIndicatorView() override;

    QColor color = Qt::gray;
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    int currentStep() const { return step_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Style style_;
    TimerHandle timer_;
    bool animating_ = false;
    int step_ = 0;
};

} // namespace lumivex::ui
