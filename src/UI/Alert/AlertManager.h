#pragma once

#include "Platform/UI/AlertController.h"
#include "Platform/UI/ViewController.h"
#include "UI/Screens/AlertPresenter.h"

#include <QPointer>

namespace lumivex {

// The permission prompts and the "found" confirmation. Each alert is built on the main
// thread as soon as it is asked for, and presented on a later turn of the main loop.
// Callers may ask from any thread.
class AlertManager final : public AlertPresenter {
  public:
    static AlertManager& shared();

    void showBluetoothAlert(ui::ViewController* screen) override;
    void showLocationAlert(ui::ViewController* screen) override;
    void showCameraAlert(ui::ViewController* screen) override;
    void showDoneAlert(ui::ViewController* screen) override;

    // How the settings page is opened, by alert.
    enum class SettingsOpening { plain, guarded, withCompletion };
    static void openSettings(SettingsOpening how, const QString& permission);

  private:
    void build(QPointer<ui::ViewController> screen, std::function<ui::AlertController*()> make, bool requireOnScreen);
};

} // namespace lumivex
