#pragma once

#include "Platform/Core/Cancellable.h"
#include "UI/Controls/Buttons.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace lumivex {

class Scheduler;

// What every FAQ help panel shares: a white rounded page that slides in over the FAQ from the
// right, with the FAQ's title, a back arrow that slides it out again, and the panel's own
// heading above its content.
class FAQPanelView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double slideDuration = 0.3;

    // `headingGap`, `headingHeight`: where the heading sits under the top bar.
    FAQPanelView(const QString& heading, int headingGap, int headingHeight, QWidget* parent = nullptr);
    ~FAQPanelView() override;

    // Shows the panel over `parentView`, covering it, and slides the page in; a list in it is
    // filled on the next turn of `scheduler`.
    void slideIn(QWidget* parentView, Scheduler& scheduler);
    // Slides the page out and then takes the panel off its parent.
    void closeView();
    bool isOnScreen() const { return parentWidget() != nullptr && isVisible(); }

    QWidget* contentView() const { return contentView_; }
    QWidget* topView() const { return topView_; }
    QLabel* titleLabel() const { return titleLabel_; }
    Buttons* closeButton() const { return closeButton_; }
    QWidget* separatorView() const { return separatorView_; }
    QLabel* topText() const { return topText_; }

  Q_SIGNALS:
    void didSlideIn();
    void willSlideOut();
    void didClose();

  protected:
    // Where a panel puts its content, under the heading.
    QVBoxLayout* bodyLayout() const { return body_; }
    // Panels with a list reload it once they are on screen.
    virtual void reloadList() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void moveContent(double offset);

    QWidget* contentView_;
    QWidget* topView_;
    QLabel* titleLabel_;
    Buttons* closeButton_;
    QWidget* separatorView_;
    QLabel* topText_;
    QVBoxLayout* body_;
    TimerHandle slide_;
};

} // namespace lumivex
