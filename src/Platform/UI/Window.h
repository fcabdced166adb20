#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lumivex::ui {

class ViewController;

// The app's window: phone-sized by default (390 × 844 points), resizable, with one root
// screen that can be replaced at once, and modal screens shown over it.
class Window : public QObject {
    Q_OBJECT
  public:
    explicit Window(QObject* parent = nullptr);
    ~Window() override;

    static constexpr int defaultWidth = 390;
    static constexpr int defaultHeight = 844;
    // The smallest phone screen the layouts are made for; the window gets no smaller.
    static constexpr int minimumWidth = 320;
    static constexpr int minimumHeight = 568;

    // Replaces the root screen at once. A root without a Qt parent becomes the window's and
    // is freed when replaced; a root someone else owns is only taken off the window.
    void setRootViewController(ViewController* controller);
    ViewController* rootViewController() const;
    void makeKeyAndVisible();
    bool isVisible() const;

    QWidget* widget() const { return widget_; }
    static Window* of(QWidget* topLevel);

    // The whole app keeps the light appearance, whatever the desktop's theme.
    void overrideUserInterfaceStyleLight();

    // A modal screen over everything. What lies beneath is out of reach while it is shown, for
    // the pointer, the keyboard and screen readers alike: hidden when the screen covers it,
    // disabled when it shows through (`seeThrough`: an alert over the dimmed screen).
    void showOverlay(QWidget* view, bool seeThrough = false);
    void hideOverlay(QWidget* view);

    // The keyboard of a desktop program: Enter presses the focused button (Space does as
    // well), Escape presses the Escape control of the top layer (an alert's cancel button,
    // a screen's back or close button), or else closes the sheet on top.
    // Marks `control` as what Escape presses while it is shown.
    static void setEscapeControl(QWidget* control, bool on = true);
    // What Escape does now, as if it were pressed; false when there is nothing to close.
    bool pressEscape();
    // Closes the sheet on top (a presented screen); false when none is shown.
    bool closeTopSheet();
    // The widget of the top layer: the top overlay, or the root screen's view.
    QWidget* topLayer() const;

  private:
    struct Overlay {
        QPointer<QWidget> view;
        bool seeThrough = false;
    };
    bool eventFilter(QObject* watched, QEvent* event) override;
    void layoutChildren();
    // Hides or disables each layer (the root screen, then the overlays) by what lies over it.
    void updateReach();

    QWidget* widget_ = nullptr;
    QPointer<ViewController> root_;
    QList<Overlay> overlays_;
};

} // namespace lumivex::ui
