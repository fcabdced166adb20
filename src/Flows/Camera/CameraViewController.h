#pragma once

#include "CameraColor.h"
#include "CameraColorSelection.h"
#include "CameraViewModelInput.h"
#include "Views/BorderView.h"
#include "Views/CameraButtons.h"
#include "Views/GlintMarkingButton.h"
#include "Views/GlintMarksView.h"

#include "Platform/Camera/CaptureSource.h"
#include "Platform/Camera/GlintDetector.h"
#include "Platform/Camera/MonochromeFilter.h"
#include "Platform/Core/Cancellable.h"
#include "Platform/UI/ImageView.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/StackView.h"
#include "UI/Screens/SceneViewController.h"

#include <QLabel>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace lumivex {

class AlertPresenter;
class Scheduler;

// The camera tab: the live picture in black and white under a translucent tint, four colour
// buttons below it and the torch in the navigation bar. A switch on the other side of the bar
// marks glints and infrared dots in the picture with rings (off at first). When there is no
// picture to show (no camera, an unreadable camera file) a line in the picture says why.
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
    void viewDidLayoutSubviews() override;

    // Actions.
    void redTappedWithSender(CameraButtons* sender);
    void greenTappedWithSender(CameraButtons* sender);
    void blueTappedWithSender(CameraButtons* sender);
    void blackTappedWithSender(CameraButtons* sender);
    void flashTapped();
    void glintMarkingToggled(bool on);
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

  private:
    void setUpSession();
    void checkCameraPermission();
    void colorTapped(CameraColor color);
    void showProblem(CaptureProblem problem);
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
    std::uint64_t framesShown_ = 0;
};

} // namespace lumivex
