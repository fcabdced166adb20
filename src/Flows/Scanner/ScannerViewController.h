#pragma once

#include "ScannerViewModelInput.h"

#include "Manager/Bluetooth/BluetoothManager.h"
#include "Platform/Bluetooth/CentralManagerDelegate.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ImageView.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Screens/SceneViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace lumivex {

class AlertPresenter;
class Scheduler;

// The first screen of the scan tab: a switch between the Wi-Fi and the Bluetooth scan in the
// navigation bar, a picture of the chosen scan and one "Scan" button. In Bluetooth mode it
// makes a central manager of its own only to learn whether the radio may be used.
class ScannerViewController : public SceneViewController, public CentralManagerDelegate {
    Q_OBJECT
  public:
    // How the rating prompt of the second start is shown: the app's own dialog presented
    // over `screen`, or the platform's review request.
    struct RatingActions {
        std::function<void(ui::ViewController& screen)> presentRatingDialog;
        std::function<void()> requestReview;
    };

    // `scheduler` runs the review request on a later turn; `alerts` shows the Bluetooth prompt.
    ScannerViewController(std::shared_ptr<ScannerViewModelInput> viewModel,
                          BluetoothManager::CentralFactory makeCentralManager, RatingActions rating,
                          Scheduler& scheduler, AlertPresenter& alerts);
    ~ScannerViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void scanTappedWithSender(BaseButton* sender);
    void switchTapped();
    void settingsTapped();
    void faqTapped();

    void centralManagerDidUpdateState(CentralManager& central) override;
    void centralManagerDidDiscover(CentralManager&, const RadioPeripheral&, int) override {}

    std::shared_ptr<ScannerViewModelInput> viewModel;
    CancelBag cancelBag;

    Buttons* settingButton() const { return settingButton_; }
    Buttons* faqButton() const { return faqButton_; }
    Buttons* switchButton() const { return switchButton_; }
    BaseButton* scanButton();
    ui::ImageView* scanView();
    CentralManager* centralManager() const { return centralManager_.get(); }
    bool isBluetoothMode() const;
    // The mode the screen opens in (the one chosen last time), without asking the radio; and
    // who hears of each change the user makes, to keep it for the next run.
    void setBluetoothMode(bool bluetooth);
    std::function<void(bool bluetooth)> onModeChanged;

  private:
    void showScanPicture();

    BluetoothManager::CentralFactory makeCentralManager_;
    RatingActions rating_;
    Scheduler& scheduler_;
    AlertPresenter& alerts_;
    QPointer<Buttons> settingButton_;
    QPointer<Buttons> faqButton_;
    QPointer<Buttons> switchButton_;
    QPointer<BaseButton> scanButton_;
    QPointer<ui::ImageView> scanView_;
    std::unique_ptr<CentralManager> centralManager_;
};

} // namespace lumivex
