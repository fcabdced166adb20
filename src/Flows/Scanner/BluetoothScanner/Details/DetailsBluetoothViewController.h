#pragma once

#include "DetailsBLEInformationView.h"
#include "DetailsBLEModel.h"
#include "DetailsBLEViewModel.h"
#include "ProximityStep.h"
#include "ProximityTicker.h"
#include "ScaleAnimation.h"
#include "SignalGraphView.h"

#include "Manager/Bluetooth/SignalFollower.h"
#include "Platform/Core/Cancellable.h"

#include "Platform/UI/ImageView.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Screens/SceneViewController.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace lumivex {

class AlertPresenter;
class DeviceManager;
class Preferences;
class Scheduler;
class SoundManager;

// The device finder: follows one device while the user walks about. Every advertisement
// moves the smoothed strength in the information rows and the graph of the last half minute;
// the trend line says whether the user is getting closer; and the coarse steps ("0%" to
// "100%", "Searching") follow the smoothed strength with a circle that grows over three
// seconds towards the step's size. From here the device is marked as one of the user's own,
// a headset or earbud plays a loud finding sound, and "I Found It" confirms the find. A switch
// (off unless the user turned it on before) makes the finder tick faster as the device comes
// closer; the ticks stop when the switch goes off, the finder goes, the window hides or the
// device is found. Scanning runs while the finder is shown and stops when it goes.
class DetailsBluetoothViewController : public SceneViewController, public DetailsBLEViewModelDelegate {
    Q_OBJECT
  public:
    static constexpr double circleSeconds = 3.0;

    // `soundManager` may be null: the sound button then reports that the sound cannot play.
    // The circle moves on `scheduler`; "I Found It" is confirmed through `alerts`.
    DetailsBluetoothViewController(DeviceManager& deviceManager, std::unique_ptr<SoundManager> soundManager,
                                   Scheduler& scheduler, AlertPresenter& alerts);
    ~DetailsBluetoothViewController() override;

    // The row's device, set before the finder is shown.
    void setDeviceModel(std::shared_ptr<DetailsBLEModel> model);
    const std::shared_ptr<DetailsBLEModel>& deviceModel() const { return deviceModel_; }
    // Where the tick switch is remembered; without one it starts off and is not kept.
    void setPreferences(Preferences* preferences);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void favButtonClickWithSender(Buttons* sender);
    void backButtonClickWithSender(Buttons* sender);
    void soundButtonClickWithSender(Buttons* sender);
    void foundButtonClickWithSender(BaseButton* sender);

    void didUpdateDevice(const Device& device) override;

    // Whether a device of this name can play the finding sound: a name holding one of the
    // headset and speaker words (case-sensitive); a device without a name keeps the button.
    static bool showsSoundButton(const std::optional<QString>& name);

    Buttons* favButton() const { return favButton_; }
    Buttons* backButton() const { return backButton_; }
    Buttons* soundButton();
    BaseButton* foundButton();
    QLabel* descriptionLabel();
    QLabel* precentLabel() const { return precentLabel_; }
    QLabel* trendLabel() const { return trendLabel_; }
    SignalGraphView* signalGraph() const { return signalGraph_; }
    const SignalFollower& follower() const { return follower_; }
    QLabel* soundStatusLabel() const { return soundStatusLabel_; }
    QCheckBox* tickSwitch() const { return tickSwitch_; }
    const ProximityTicker& ticker() const { return ticker_; }
    QWidget* animationView();
    ui::ImageView* circleImage() const { return circleImage_; }
    DetailsBLEInformationView* viewInformation() const { return viewInformation_; }
    DetailsBLEViewModel& detailsViewModel() { return detailsViewModel_; }
    SoundManager* soundManager() const { return soundManager_.get(); }
    // The circle's scale now and where it is heading.
    double circleScale() const { return circle_.current(); }
    double circleTarget() const { return circle_.target(); }

  private:
    void placeCircle(double scale);
    // Shows the follower's level, step and trend.
    void showSignal();
    void playFindingSound();
    void stopFindingSound();
    void showSoundProblem(bool shown);
    void tickSwitchToggled(bool on);
    // Ticks while the switch is on and the finder is shown.
    void updateTicking();
    bool tick();
    void showKind(const Device& device);
    // The kind's reasons in an alert, for a window too low to show them under it.
    void showReasons();

    std::unique_ptr<SoundManager> soundManager_;
    DetailsBLEViewModel detailsViewModel_;
    std::shared_ptr<DetailsBLEModel> deviceModel_;
    std::shared_ptr<const DeviceVerdict> shownVerdict_; // what the kind row shows
    AlertPresenter& alerts_;
    ScaleAnimation circle_;
    Scheduler& scheduler_;
    SignalFollower follower_;
    TimerHandle silenceTimer_; // moves the follower on while the device says nothing
    bool lastReadingUnknown_ = false;
    Preferences* preferences_ = nullptr;
    ProximityTicker ticker_;
    bool shown_ = false; // between will-appear and will-disappear
    QPointer<Buttons> favButton_;
    QPointer<Buttons> backButton_;
    QPointer<Buttons> soundButton_;
    QPointer<BaseButton> foundButton_;
    QPointer<QLabel> descriptionLabel_;
    QPointer<QWidget> animationView_;
    QWidget* spacerView_ = nullptr;
    ui::ImageView* backgroundImage_ = nullptr;
    ui::ImageView* circleImage_ = nullptr;
    QLabel* precentLabel_ = nullptr;
    QLabel* soundStatusLabel_ = nullptr;
    QPointer<QCheckBox> tickSwitch_;
    QLabel* trendLabel_ = nullptr;
    SignalGraphView* signalGraph_ = nullptr;
    DetailsBLEInformationView* viewInformation_ = nullptr;
};

} // namespace lumivex
