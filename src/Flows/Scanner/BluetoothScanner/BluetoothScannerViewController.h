#pragma once

#include "BluetoothScannerDependencies.h"
#include "BluetoothScannerViewModelInput.h"
#include "BluetoothScreenSection.h"
#include "DeviceScannerViewModel.h"

#include "Flows/Report/ScanReportControls.h"
#include "Manager/Preferences/UserDefaultsManager.h"
#include "Manager/Scan/BluetoothScanSession.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Screens/SceneViewController.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

class ScanRunView;

// One timed Bluetooth scan: 5.2 seconds of "search" animation with a count from "0%" to
// "100%" while the bars are hidden, then the devices heard, the user's own under "Favorite
// devices" and all others under "Suspicious devices:", each with its distance in the chosen
// unit. A row opens the device finder. The screen keeps the scan's session, which drives the
// radio and writes every list it brings to the history under the scan's date. A notice (under
// the animation, then above the list) says when the room holds more senders than are kept,
// and while the history cannot be saved; the scan goes on either way.
class BluetoothScannerViewController : public SceneViewController,
                                       public DeviceScannerBLEViewModelDelegate,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
    Q_OBJECT
  public:
    ListDetailSplit* split() const { return split_; }
    // A shown list is redrawn at most this often, however fast lists arrive.
    static constexpr double reloadSeconds = 1.0 / 60;

    BluetoothScannerViewController(std::shared_ptr<BluetoothScannerViewModelInput> viewModel,
                                   std::unique_ptr<BluetoothScanSession> session,
                                   BluetoothScannerDependencies dependencies);
    ~BluetoothScannerViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void backButtonClickWithSender(Buttons* sender);

    void didUpdateDevices(const std::vector<DeviceBLEScannerCellViewModel>& devices) override;
    void didChangePowerState(bool isOn) override;
    void didChangeAuthorization(bool isAuthorized) override;

    int numberOfSections(ui::TableView*) override;
    int numberOfRows(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView* table, ui::IndexPath indexPath) override;
    QWidget* viewForHeader(ui::TableView*, int section) override;
    int heightForRow(ui::TableView* table, ui::IndexPath indexPath) override;
    int heightForHeader(ui::TableView*, int) override;
    int heightForFooter(ui::TableView*, int) override { return 0; }
    void didSelectRow(ui::TableView*, ui::IndexPath indexPath) override;

    std::shared_ptr<BluetoothScannerViewModelInput> viewModel;
    CancelBag cancelBag;
    const QDateTime dataScanning; // the scan's date, shared by its history records
    std::vector<BluetoothScreenSection> sections;

    ScanRunView* scanRunView();
    ui::AnimationView* animationView();
    ui::ImageView* imageScanner();
    QLabel* labelNumber();
    Buttons* backButton();
    ui::TableView* tableView();
    QLabel* noticeLabel();
    DeviceScannerViewModel& deviceScannerViewModel() { return deviceScannerViewModel_; }
    BluetoothScanSession& session() const { return *session_; }

    // The count has not ended yet.
    bool isCounting() const;
    // "Save report" under the finished list (when the screen was given a save dialog).
    ScanReportControls* report() const { return report_; }
    // Told once, when the count has ended and scanning has stopped.
    std::function<void()> onCountEnded;

  private:
    void endScan();
    // At once when the last reload is a frame ago (or `now`), else once at the next frame.
    void reloadTable(bool now = false);
    void setBarsHidden(bool navigationBarHidden, bool tabBarHidden);
    void updateNotice();

    // Made before the screen's adapter, so that the session hears each list first.
    std::unique_ptr<BluetoothScanSession> session_;
    BluetoothScannerDependencies dependencies_;
    DeviceScannerViewModel deviceScannerViewModel_;
    UserDefaultsManager unit_;
    TimerHandle pendingReload_;
    double lastReload_ = -1;
    QPointer<ScanRunView> scanRunView_;
    QPointer<Buttons> backButton_;
    QPointer<ui::TableView> tableView_;
    // From a wide window on, a row's details stand beside the list.
    QPointer<ListDetailSplit> split_;
    QPointer<ScanReportControls> report_;
    QPointer<QLabel> noticeLabel_;
    bool flooded_ = false;
    Status historyStatus_;
    QPointer<QWidget> headers_[2]; // by section kind, made once and given again on every reload
    // Row heights by device, with the name and kind they were measured for, for rows
    // `rowHeightsWidth_` wide: a list that follows the radio asks for them on every reload.
    struct RowHeight {
        std::optional<QString> name;
        DeviceKind kind = DeviceKind::unknown;
        int height = -1;
    };
    QHash<QUuid, RowHeight> rowHeights_;
    int rowHeightsWidth_ = -1;
};

} // namespace lumivex
