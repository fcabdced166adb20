#pragma once

#include "CameraColor.h"
#include "CameraColorSelection.h"
#include "CameraViewModelInput.h"
#include "Views/BorderView.h"
#include "Views/CameraButtons.h"
#include "Views/GlintMarkingButton.h"
#include "Views/GlintMarksView.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"
#include "Manager/Report/EvidenceReport.h"
#include "Platform/Camera/CaptureSource.h"
#include "Platform/Camera/GlintDetector.h"
#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/Location/GeoLocation.h"
#include "Platform/UI/ImageView.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/StackView.h"
#include "UI/Screens/SceneViewController.h"

#include <QLabel>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex {

class AlertPresenter;
class Scheduler;
class SaveFileDialog;

// The camera tab: the live picture in black and white under a translucent tint, four colour
// buttons below it and the torch in the navigation bar. A switch on the other side of the bar
// marks glints and infrared dots in the picture with rings (off at first). When there is no
// picture to show (no camera, an unreadable camera file) a line in the picture says why.
// Given a way to ask where files go, a bar under the picture keeps snapshots of it (with the
// rings) and saves them as an evidence report; they are kept in memory only, for as long as
// the tab lives.
class CameraViewController : public SceneViewController {
    Q_OBJECT
  public:
    using SourceFactory = std::function<std::unique_ptr<CaptureSource>()>;
    // The picture comes from `makeSource`, called when the camera is first needed (the
    // machine's camera, a video file or the test pattern, as the app was started). Frames and
    // the permission check go through `scheduler`; a refused camera is said through `alerts`.
    CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel, SourceFactory makeSource,
                         Scheduler& scheduler, AlertPresenter& alerts);
    // A source made already (tests).
    CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel, std::unique_ptr<CaptureSource> source,
                         Scheduler& scheduler, AlertPresenter& alerts);
    ~CameraViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Actions.
    void redTappedWithSender(CameraButtons* sender);
    void greenTappedWithSender(CameraButtons* sender);
    void blueTappedWithSender(CameraButtons* sender);
    void blackTappedWithSender(CameraButtons* sender);
    void flashTapped();
    void glintMarkingToggled(bool on);
    // Keeps the picture shown now, with its rings, for the report.
    void snapshotTapped();
    // Saves the snapshots as a report; with none yet, keeps the picture shown now first.
    void saveReportTapped();
    // The frame path: filter the frame, then show it on the next turn of the main loop.
    void captureOutput(const QVideoFrame& frame);

    std::shared_ptr<CameraViewModelInput> viewModel;
    CancelBag cancelBag;

    CaptureSource& captureSession();
    QLabel* descriptionLabel() const { return descriptionLabel_; }
    ui::ImageView* filteredImage();
    Buttons* flashButton();
    ui::ImageView* filterView();
    BorderView* cornerView();
    BorderView* corner2View();
    StackView* buttonStackView();
    CameraButtons* redButton();
    CameraButtons* greenButton();
    CameraButtons* blueButton();
    CameraButtons* blackButton();
    GlintMarkingButton* glintButton();
    GlintMarksView* glintMarksView();
    // The line shown in the picture when the source has none to give (hidden otherwise).
    QLabel* pictureMessageLabel();

    // Frames whose filtered picture reached the image view.
    std::uint64_t framesShown() const { return framesShown_; }

    // Shows the report bar: `dialog` asks where reports go; `position` gives the machine's last
    // known position for them. Before the view loads.
    void setReporting(std::shared_ptr<SaveFileDialog> dialog, std::function<std::optional<GeoLocation>()> position);
    ReportBar* reportBar() const { return reportBar_; }
    ReportSaver* reportSaver() const { return reportSaver_; }
    const std::vector<ReportSnapshot>& snapshots() const { return snapshots_; }

  private:
    void setUpSession();
    void updateTorchButton();
    void checkCameraPermission();
    void colorTapped(CameraColor color);
    void showProblem(CaptureProblem problem);
    bool takeSnapshot();
    CameraButtons*& buttonSlot(CameraColor color);
    CameraButtons* button(CameraColor color);

    SourceFactory makeSource_;
    Scheduler& scheduler_;
    AlertPresenter& alerts_;
    std::unique_ptr<CaptureSource> captureSession_;
    // The filter context: made with the screen and used for every frame, on the main thread.
    MonochromeFilter context_;
    QPointer<QLabel> descriptionLabel_;
    QPointer<ui::ImageView> filteredImage_;
    QPointer<Buttons> flashButton_;
    QPointer<ui::ImageView> filterView_;
    QPointer<BorderView> cornerView_;
    QPointer<BorderView> corner2View_;
    QPointer<StackView> buttonStackView_;
    QPointer<GlintMarkingButton> glintButton_;
    QPointer<GlintMarksView> glintMarksView_;
    QPointer<QLabel> pictureMessageLabel_;
    CameraButtons* redButton_ = nullptr;
    CameraButtons* greenButton_ = nullptr;
    CameraButtons* blueButton_ = nullptr;
    CameraButtons* blackButton_ = nullptr;

    CameraColorSelection selection_;
    GlintDetector glintDetector_;
    bool marksGlints_ = false;
    bool hasAppeared_ = false;
    bool onScreen_ = false;
    std::uint64_t framesShown_ = 0;

    // The picture shown now and the glints ringed on it, for a snapshot.
    QImage shownPicture_;
    std::vector<GlintDetector::Glint> shownGlints_;
    std::shared_ptr<SaveFileDialog> saveDialog_;
    std::function<std::optional<GeoLocation>()> position_;
    QPointer<ReportBar> reportBar_;
    QPointer<ReportSaver> reportSaver_;
    std::vector<ReportSnapshot> snapshots_;
};

} // namespace lumivex
