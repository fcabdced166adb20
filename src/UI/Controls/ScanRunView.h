#pragma once

#include "Platform/Core/Cancellable.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace lumivex {

class Scheduler;

namespace ui {
class AnimationView;
class ImageView;
} // namespace ui

// The run of a timed scan, the same on the Bluetooth and the Wi-Fi scan screen: the looping
// "search" animation with the ellipse in its middle and the count in the ellipse, "0%" to
// "100%" in steps of two, one step every tenth of a second. The tick after "100%" (5.2 s after
// the start) ends the run; so does finish(), for a run that is stopped early. Then the
// animation stops and the view hides; the count keeps showing where it stood.
//
// While the count runs, "Stop" under the picture (and Escape) ends the run early: what was
// found so far stays.
//
// What a screen adds under the picture while the run lasts (a line saying why nothing can be
// found, a control to stop) goes in with addAccessory: the picture and the accessories are
// centred together, the accessories as wide as the view allows. The view is as large as the
// screen it covers and draws nothing of its own. Main thread.
class ScanRunView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double tickSeconds = 0.1;
    static constexpr int countStep = 2;
    static constexpr int lastShownCount = 100; // "100%"; the tick after it ends the run

    explicit ScanRunView(Scheduler& scheduler, QWidget* parent = nullptr);
    ~ScanRunView() override;

    // Starts the count and plays the animation. A run starts once: later calls do nothing.
    void start();
    // Plays the animation again while the run lasts (the screen is shown again); an ended
    // run stays hidden.
    void play();
    // Ends the run now (the timer's last tick does it too): the count stops, the animation
    // stops and the view hides; then `finished` is emitted, once.
    void finish();
    // The timer's action: shows the count and steps it, or ends the run after "100%".
    void updateCounter();

    bool isCounting() const { return timer_.isValid(); }
    bool isFinished() const { return finished_; }
    // The next value to show; 0 again once the run has ended.
    int counter() const { return counter_; }

    ui::AnimationView* animationView() const { return animationView_; }
    ui::ImageView* imageScanner() const { return imageScanner_; }
    QLabel* labelNumber() const { return labelNumber_; }
    // "Stop": shown while the count runs.
    QPushButton* stopButton() const { return stopButton_; }

    // Puts `widget` under the picture, below those added before; the view lays it out (a
    // hidden one takes no room) until the screen takes it elsewhere.
    void addAccessory(QWidget* widget);
    // Lays the picture and the accessories out again (an accessory's text changed).
    void relayout();

  Q_SIGNALS:
    // A count was shown (every tick before the end): the screens keep their bars hidden.
    void counted(int percent);
    // The run has ended.
    void finished();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Scheduler& scheduler_;
    ui::AnimationView* animationView_;
    ui::ImageView* imageScanner_;
    QLabel* labelNumber_;
    QPushButton* stopButton_ = nullptr;
    std::vector<QPointer<QWidget>> accessories_;
    TimerHandle timer_;
    int counter_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace lumivex
