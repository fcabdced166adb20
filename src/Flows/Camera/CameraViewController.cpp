#include "CameraViewController.h"

#include "Views/BorderView.h"
#include "Views/CameraButtons.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"
#include "Manager/CoreData/ScanPlace.h"
#include "Platform/Camera/CaptureSourceFactory.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Location/GeoLocation.h"
#include "Platform/UI/ImageView.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/FlowingText.h"
#include "UI/Controls/StackView.h"
#include "UI/Localization/L10n.h"
#include "UI/Screens/AlertPresenter.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>

#include <cmath>

namespace lumivex {

namespace {
constexpr int hintTop = 8;
constexpr int hintInset = 29;
constexpr int hintHeight = 44;
constexpr int pictureGap = 16;
constexpr int pictureInset = 16;
constexpr int rowGap = 24;
constexpr double rowInsetFraction = 0.23;
constexpr int rowHeight = 32;
constexpr int rowBottom = 40;
constexpr double firstPermissionCheckDelay = 10.0;
} // namespace

CameraViewController::CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel,
                                           std::unique_ptr<CaptureSource> source, Scheduler& scheduler,
                                           AlertPresenter& alerts)
    : CameraViewController(std::move(viewModel), SourceFactory{}, scheduler, alerts) {
    captureSession_ = std::move(source);
}

CameraViewController::CameraViewController(std::shared_ptr<CameraViewModelInput> viewModel, SourceFactory makeSource,
                                           Scheduler& scheduler, AlertPresenter& alerts)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)), makeSource_(std::move(makeSource)),
      scheduler_(scheduler), alerts_(alerts) {
    auto* label = new QLabel();
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(Fonts::regular(15));
    if (const auto gray = color(QStringLiteral("textGray")))
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(gray->name()));
    label->setText(L10n::cameraDescription());
    descriptionLabel_ = label;
}

CameraViewController::~CameraViewController() {
    // The label is the view's once it is loaded; until then it is ours.
    if (descriptionLabel_ && !descriptionLabel_->parent()) delete descriptionLabel_.data();
    // Frames must stop before the views they are shown in go.
    captureSession_.reset();
}

CaptureSource& CameraViewController::captureSession() {
    if (!captureSession_) captureSession_ = makeSource_ ? makeSource_() : CaptureSourceFactory::make(QString());
    return *captureSession_;
}

ui::ImageView* CameraViewController::filteredImage() {
    if (!filteredImage_) {
        filteredImage_ = new ui::ImageView();
        filteredImage_->contentMode = ui::ContentMode::scaleToFill;
    }
    return filteredImage_;
}

Buttons* CameraViewController::flashButton() {
    if (!flashButton_) {
        flashButton_ = new Buttons(ButtonKind::flash);
        connect(flashButton_, &QPushButton::clicked, this, [this] { flashTapped(); });
    }
    return flashButton_;
}

ui::ImageView* CameraViewController::filterView() {
    if (!filterView_) {
        filterView_ = new ui::ImageView();
        filterView_->setAttribute(Qt::WA_TransparentForMouseEvents);
        filterView_->setBackgroundColor(cameraColorStyle(CameraColor::red).tintWithOpacity());
    }
    return filterView_;
}

BorderView* CameraViewController::cornerView() {
    if (!cornerView_) cornerView_ = new BorderView(Qt::white, 10, 0);
    return cornerView_;
}

BorderView* CameraViewController::corner2View() {
    if (!corner2View_) corner2View_ = new BorderView(Qt::white, 10, 30);
    return corner2View_;
}

CameraButtons*& CameraViewController::buttonSlot(CameraColor color) {
    switch (color) {
    case CameraColor::green:
        return greenButton_;
    case CameraColor::blue:
        return blueButton_;
    case CameraColor::black:
        return blackButton_;
    case CameraColor::red:
        break;
    }
    return redButton_;
}

CameraButtons* CameraViewController::button(CameraColor color) {
    CameraButtons*& slot = buttonSlot(color);
    if (!slot) {
        const auto style = cameraColorStyle(color);
        slot = new CameraButtons(style.normalImage, style.selectedImage);
        slot->setAccessibleName(style.accessibleName);
    }
    return slot;
}

CameraButtons* CameraViewController::redButton() {
    return button(CameraColor::red);
}
CameraButtons* CameraViewController::greenButton() {
    return button(CameraColor::green);
}
CameraButtons* CameraViewController::blueButton() {
    return button(CameraColor::blue);
}
CameraButtons* CameraViewController::blackButton() {
    return button(CameraColor::black);
}

GlintMarkingButton* CameraViewController::glintButton() {
    if (!glintButton_) {
        glintButton_ = new GlintMarkingButton();
        connect(glintButton_, &QAbstractButton::toggled, this, [this](bool on) { glintMarkingToggled(on); });
    }
    return glintButton_;
}

GlintMarksView* CameraViewController::glintMarksView() {
    if (!glintMarksView_) {
        glintMarksView_ = new GlintMarksView();
        glintMarksView_->setVisible(false);
    }
    return glintMarksView_;
}

QLabel* CameraViewController::pictureMessageLabel() {
    if (!pictureMessageLabel_) {
        auto* label = new QLabel();
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(Fonts::regular(17));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Readable under every tint, on an empty picture or a frozen one.
        label->setStyleSheet(
            QStringLiteral("color: white; background: rgba(0, 0, 0, 150); border-radius: 10px; padding: 10px 14px;"));
        label->setVisible(false);
        pictureMessageLabel_ = label;
    }
    return pictureMessageLabel_;
}

StackView* CameraViewController::buttonStackView() {
    if (!buttonStackView_) {
        buttonStackView_ = new StackView();
        buttonStackView_->setAxis(Qt::Horizontal);
        buttonStackView_->setAlignment(Qt::AlignCenter);
        buttonStackView_->setDistribution(StackView::Distribution::equalSpacing);
        for (auto c : allCameraColors)
            buttonStackView_->addArrangedSubview(button(c));
    }
    return buttonStackView_;
}

void CameraViewController::viewDidLoad() {
    QWidget* root = view();

    // Bottom to top: hint, picture, button row, tint, then the two frame decorations. The
    // glint rings and the picture's message lie over the tint, so that no tint hides them.
    const QList<QWidget*> layers{descriptionLabel_, filteredImage(), buttonStackView(), filterView(),
                                 glintMarksView(),  cornerView(),    corner2View()};
    for (QWidget* w : layers) {
        w->setParent(root);
        w->raise();
        w->setVisible(w != glintMarksView_ || marksGlints_);
    }
    pictureMessageLabel()->setParent(root);
    pictureMessageLabel_->stackUnder(cornerView_);
    if (saveDialog_) {
        reportBar_ = new ReportBar(true, root);
        reportSaver_ = new ReportSaver(saveDialog_, reportBar_, scheduler_, this);
        connect(reportBar_->snapshotButton(), &QPushButton::clicked, this, [this] { snapshotTapped(); });
        connect(reportBar_->saveButton(), &QPushButton::clicked, this, [this] { saveReportTapped(); });
        connect(reportBar_, &ReportBar::heightChanged, this, [this] { viewDidLayoutSubviews(); });
        reportBar_->show();
    }

    redButton()->setSelected(true);
    connect(redButton(), &QPushButton::clicked, this, [this] { redTappedWithSender(redButton_); });
    connect(greenButton(), &QPushButton::clicked, this, [this] { greenTappedWithSender(greenButton_); });
    connect(blueButton(), &QPushButton::clicked, this, [this] { blueTappedWithSender(blueButton_); });
    connect(blackButton(), &QPushButton::clicked, this, [this] { blackTappedWithSender(blackButton_); });

    setTitle(L10n::cameraTitle());
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(glintButton())};
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(flashButton())};
    updateNavigationBar();

    SceneViewController::viewDidLoad();
    viewDidLayoutSubviews();

    // The camera opens when the screen is shown, not when the tabs are built at start: the
    // camera's light stays off, and Qt Multimedia stays unloaded, until the user comes here.
}

void CameraViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !filteredImage_) return;
    const int w = view()->width();
    const int h = view()->height();
    // The hint takes the lines its text needs in the user's language, never fewer than the design's.
    const int hintWidth = std::max(0, w - 2 * hintInset);
    descriptionLabel_->setText(flowingText(L10n::cameraDescription(), descriptionLabel_->fontMetrics(), hintWidth));
    const int hint = std::max(hintHeight, descriptionLabel_->heightForWidth(hintWidth));
    descriptionLabel_->setGeometry(hintInset, hintTop, hintWidth, hint);
    const int rowInset = int(std::lround(w * rowInsetFraction));
    const int rowTop = h - rowBottom - rowHeight;
    buttonStackView_->setGeometry(rowInset, rowTop, std::max(0, w - 2 * rowInset), rowHeight);
    const int pictureTop = hintTop + hint + pictureGap;
    // The report bar, when there is one, sits between the picture and the colour buttons.
    const int bar = reportBar_ ? reportBar_->heightForWidth(w) : 0;
    if (reportBar_) reportBar_->setGeometry(0, rowTop - rowGap / 2 - bar, w, bar);
    const int pictureBottom = reportBar_ ? rowTop - rowGap / 2 - bar : rowTop - rowGap;
    const QRect picture(pictureInset, pictureTop, std::max(0, w - 2 * pictureInset),
                        std::max(0, pictureBottom - pictureTop));
    for (QWidget* v : {static_cast<QWidget*>(filteredImage_.data()), static_cast<QWidget*>(filterView_.data()),
                       static_cast<QWidget*>(glintMarksView_.data()), static_cast<QWidget*>(cornerView_.data()),
                       static_cast<QWidget*>(corner2View_.data())})
        v->setGeometry(picture);
    // The message grows with its text (a longer language wraps onto more lines), centred.
    const int messageWidth = std::max(0, picture.width() - 2 * 24);
    const int messageHeight = std::min(picture.height(), pictureMessageLabel_->heightForWidth(messageWidth));
    pictureMessageLabel_->setGeometry(picture.x() + (picture.width() - messageWidth) / 2,
                                      picture.y() + (picture.height() - messageHeight) / 2, messageWidth,
                                      messageHeight);
}

void CameraViewController::setUpSession() {
    CaptureSource& source = captureSession();
    QPointer<CameraViewController> self(this);
    source.setFrameHandler([self](const QVideoFrame& frame) {
        if (self) self->captureOutput(frame);
    });
    source.setProblemHandler([self](CaptureProblem problem) {
        if (self) self->showProblem(problem);
    });
    source.start();
    updateTorchButton();
}

void CameraViewController::updateTorchButton() {
    // A camera without a light: the button cannot be pressed, and says why.
    const bool torch = captureSession().hasTorch();
    flashButton()->setEnabled(torch);
    flashButton()->setToolTip(torch ? QString() : L10n::cameraNoTorch());
    flashButton()->setAccessibleDescription(torch ? QString() : L10n::cameraNoTorch());
}

void CameraViewController::captureOutput(const QVideoFrame& frame) {
    // A laptop's camera is mounted upright, so the picture needs no turning to be portrait.
    const QImage picture = context_.render(frame);
    if (picture.isNull()) return; // dropped: the previous picture stays
    std::vector<GlintDetector::Glint> glints;
    if (marksGlints_) glints = glintDetector_.process(picture);
    QPointer<CameraViewController> self(this);
    scheduler_.post([self, picture, glints = std::move(glints), marked = marksGlints_]() mutable {
        if (!self || !self->filteredImage_) return;
        self->filteredImage_->setImage(picture);
        self->shownPicture_ = picture;
        if (marked && self->marksGlints_) self->shownGlints_ = glints;
        // Rings found while marking was still on never outlive the switch.
        if (marked && self->marksGlints_) self->glintMarksView()->setGlints(std::move(glints), picture.size());
        if (self->pictureMessageLabel_) self->pictureMessageLabel_->hide();
        ++self->framesShown_;
    });
}

void CameraViewController::glintMarkingToggled(bool on) {
    if (on == marksGlints_) return;
    marksGlints_ = on;
    // Marking starts afresh each time: spots seen before it was switched off do not count.
    glintDetector_.reset();
    shownGlints_.clear();
    glintMarksView()->setGlints({}, {});
    glintMarksView()->setVisible(on);
}

void CameraViewController::setReporting(std::shared_ptr<SaveFileDialog> dialog,
                                        std::function<std::optional<GeoLocation>()> position) {
    saveDialog_ = std::move(dialog);
    position_ = std::move(position);
}

bool CameraViewController::takeSnapshot() {
    if (shownPicture_.isNull()) return false;
    ReportSnapshot snapshot;
    snapshot.taken = QDateTime::currentDateTimeUtc();
    snapshot.picture = GlintMarksView::pictureWithRings(shownPicture_, shownGlints_);
    snapshot.glints = int(shownGlints_.size());
    snapshots_.push_back(std::move(snapshot));
    return true;
}

void CameraViewController::snapshotTapped() {
    if (!reportBar_) return;
    if (!takeSnapshot()) {
        reportBar_->showStatus(L10n::reportNoSnapshot(), true);
        return;
    }
    reportBar_->showStatus(L10n::reportSnapshotsTaken().arg(snapshots_.size()), false);
}

void CameraViewController::saveReportTapped() {
    if (!reportSaver_ || reportSaver_->isSaving()) return;
    if (snapshots_.empty() && !takeSnapshot()) {
        reportBar_->showStatus(L10n::reportNoSnapshot(), true);
        return;
    }
    ReportScan scan;
    scan.kind = ReportScanKind::camera;
    scan.date = snapshots_.front().taken;
    ScanContext context = ScanContext::now(scan.date);
    if (const auto where = position_ ? position_() : std::nullopt) {
        context.latitude = where->latitude;
        context.longitude = where->longitude;
        if (where->horizontalAccuracy > 0) context.accuracyMeters = where->horizontalAccuracy;
    }
    scan.context = context;
    scan.snapshots = snapshots_;
    reportSaver_->save([scan = std::move(scan)]() -> Result<EvidenceReport> {
        EvidenceReport report;
        report.written = QDateTime::currentDateTimeUtc();
        report.appVersion = QStringLiteral(LUMIVEX_VERSION);
        report.scans.push_back(scan);
        return report;
    });
}

void CameraViewController::showProblem(CaptureProblem problem) {
    QLabel* label = pictureMessageLabel();
    switch (problem) {
    case CaptureProblem::none:
        label->hide();
        return;
    case CaptureProblem::noCamera:
        label->setText(L10n::cameraNoCamera());
        updateTorchButton();
        break;
    case CaptureProblem::fileUnreadable:
        label->setText(L10n::cameraFileUnreadable());
        break;
    }
    label->show();
    viewDidLayoutSubviews();
}

void CameraViewController::colorTapped(CameraColor color) {
    selection_.tap(color);
    for (auto c : allCameraColors)
        button(c)->setSelected(selection_.isSelected(c));
    filterView()->setBackgroundColor(cameraColorStyle(selection_.tint()).tintWithOpacity());
}

void CameraViewController::redTappedWithSender(CameraButtons*) {
    colorTapped(CameraColor::red);
}
void CameraViewController::greenTappedWithSender(CameraButtons*) {
    colorTapped(CameraColor::green);
}
void CameraViewController::blueTappedWithSender(CameraButtons*) {
    colorTapped(CameraColor::blue);
}
void CameraViewController::blackTappedWithSender(CameraButtons*) {
    colorTapped(CameraColor::black);
}

void CameraViewController::flashTapped() {
    flashButton()->setSelected(!flashButton()->isSelected());
    CaptureSource& device = captureSession();
    if (!device.hasTorch()) return;
    if (!device.lockForConfiguration()) {
        console::print("Torch could not be used");
        return;
    }
    device.setTorchMode(device.torchMode() == TorchMode::on ? TorchMode::off : TorchMode::on);
    device.unlockForConfiguration();
}

void CameraViewController::viewWillAppear(bool animated) {
    SceneViewController::viewWillAppear(animated);
    onScreen_ = true;
    QPointer<CameraViewController> self(this);
    // The camera work runs after the screen is shown, on a later turn of the main loop.
    scheduler_.post([self] {
        if (self && self->onScreen_ && !self->captureSession().isRunning()) self->setUpSession();
    });
    auto check = [self] {
        if (self) self->checkCameraPermission();
    };
    // Give the user a moment with the tab before the first complaint; later ones come at once.
    if (!hasAppeared_) {
        hasAppeared_ = true;
        scheduler_.after(firstPermissionCheckDelay, check);
    } else {
        scheduler_.post(check);
    }
}

void CameraViewController::viewDidDisappear(bool animated) {
    SceneViewController::viewDidDisappear(animated);
    onScreen_ = false;
    // Another tab or screen: the camera closes with its buffers, and the last picture goes.
    captureSession().stop();
    shownPicture_ = QImage();
    shownGlints_.clear();
    if (filteredImage_) filteredImage_->setImage(QImage());
}

void CameraViewController::checkCameraPermission() {
    const auto status = captureSession().authorizationStatus();
    if (status == CameraAuthorizationStatus::notDetermined || status == CameraAuthorizationStatus::denied)
        alerts_.showCameraAlert(this);
}

} // namespace lumivex
