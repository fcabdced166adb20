#pragma once

namespace lumivex {

namespace ui {
class ViewController;
}

// The alerts a screen asks for: the permission prompts and the "found" confirmation. Screens
// take one through their constructor (the app's is the AlertManager; a test may record), so
// none of them reaches for a process-wide instance. Each call names the screen that presents
// the alert; the presenter decides when it appears.
class AlertPresenter {
  public:
    virtual ~AlertPresenter() = default;

    virtual void showBluetoothAlert(ui::ViewController* screen) = 0;
    virtual void showLocationAlert(ui::ViewController* screen) = 0;
    virtual void showCameraAlert(ui::ViewController* screen) = 0;
    virtual void showDoneAlert(ui::ViewController* screen) = 0;
};

} // namespace lumivex
