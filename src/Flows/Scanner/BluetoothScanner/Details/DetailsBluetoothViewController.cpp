#include "DetailsBluetoothViewController.h"

#include "Flows/Scanner/BluetoothScanner/DeviceKindWords.h"
#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Manager/Sound/SoundManager.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Alert/AlertManager.h"
#include "UI/Controls/FlowingText.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Localization/L10n.h"
#include "UI/Screens/AlertPresenter.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"
#include "UI/Theme/Layout.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
constexpr int margin = 16;
constexpr int bottomMargin = 32;
// Screens lower than this get the smaller description font.
constexpr int tallScreen = 812;
constexpr int minimumCircleArea = 96;
// Windows lower than this get the tighter rows and no reasons on screen.
constexpr int lowWindow = 700;

// Words in the names of headsets, earbuds and speakers that play a sound on their own.
const QStringList soundDeviceWords{
    QStringLiteral("Pod"),         QStringLiteral("JBL"),           QStringLiteral("head"),
    QStringLiteral("buds"),        QStringLiteral("True Wireless"), QStringLiteral("Beats"),
    QStringLiteral("earphones"),   QStringLiteral("Bose"),          QStringLiteral("Freebuds"),
    QStringLiteral("Sony"),        QStringLiteral("Marshall"),      QStringLiteral("Nothing Ear"),
    QStringLiteral("Technics EAH")};

QLabel* makeLabel(const QFont& font, const QColor& color) {
    auto* label = new QLabel();
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

// A switch that Enter toggles as well as Space, as the finder's buttons are pressed by Enter.
class EnterCheckBox final : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QCheckBox::keyPressEvent(event);
    }
};
} // namespace

bool DetailsBluetoothViewController::showsSoundButton(const std::optional<QString>& name) {
    if (!name) return true;
    return std::any_of(soundDeviceWords.begin(), soundDeviceWords.end(),
                       [&](const QString& word) { return name->contains(word, Qt::CaseSensitive); });
}

DetailsBluetoothViewController::DetailsBluetoothViewController(DeviceManager& deviceManager,
                                                               std::unique_ptr<SoundManager> soundManager,
                                                               Scheduler& scheduler, AlertPresenter& alerts)
    : SceneViewController(nullptr), soundManager_(std::move(soundManager)), detailsViewModel_(deviceManager),
      alerts_(alerts), circle_(scheduler, ProximityStep::initialScale, [this](double scale) { placeCircle(scale); }),
      scheduler_(scheduler), ticker_(scheduler, [this] { return tick(); }) {
    setTitle(L10n::detailsTitleBLE());
    favButton_ = new Buttons(ButtonKind::favorite);
    backButton_ = new Buttons(ButtonKind::back);
    connect(favButton_, &QPushButton::clicked, this, [this] { favButtonClickWithSender(favButton_); });
    connect(backButton_, &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
    if (soundManager_) {
        soundManager_->onPlaybackError = [this](const Error&) { showSoundProblem(true); };
    }
}

DetailsBluetoothViewController::~DetailsBluetoothViewController() {
    silenceTimer_.cancel();
    ticker_.stop();
    detailsViewModel_.delegate = nullptr;
    if (soundManager_) soundManager_->onPlaybackError = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(favButton_.data()), static_cast<QWidget*>(backButton_.data())})
        if (w && !w->parent()) delete w;
}

void DetailsBluetoothViewController::setDeviceModel(std::shared_ptr<DetailsBLEModel> model) {
    deviceModel_ = std::move(model);
    detailsViewModel_.id = deviceModel_ ? std::optional(deviceModel_->device->id) : std::nullopt;
    favButton_->setSelected(deviceModel_ && deviceModel_->isTracking);
}

void DetailsBluetoothViewController::setPreferences(Preferences* preferences) {
    preferences_ = preferences;
    if (tickSwitch_) {
        const QSignalBlocker quiet(tickSwitch_);
        tickSwitch_->setChecked(preferences_ && preferences_->boolValue(PreferenceKeys::finderTicks));
        updateTicking();
    }
}

Buttons* DetailsBluetoothViewController::soundButton() {
    if (!soundButton_) {
        soundButton_ = new Buttons(ButtonKind::sound);
        connect(soundButton_, &QPushButton::clicked, this, [this] { soundButtonClickWithSender(soundButton_); });
    }
    return soundButton_;
}

BaseButton* DetailsBluetoothViewController::foundButton() {
    if (!foundButton_) {
        foundButton_ = new BaseButton(L10n::actionFound());
        foundButton_->setFixedHeight(layout::buttonHeight);
        connect(foundButton_, &QPushButton::clicked, this, [this] { foundButtonClickWithSender(foundButton_); });
    }
    return foundButton_;
}

QLabel* DetailsBluetoothViewController::descriptionLabel() {
    if (!descriptionLabel_) {
        const QFont font = layout::screenHeight() < tallScreen ? Fonts::regular(14) : Fonts::regular(17);
        // Secondary text that must still be read at a glance: the grey of 4.8:1 on white.
        descriptionLabel_ = makeLabel(font, Colors::textGray());
    }
    return descriptionLabel_;
}

QWidget* DetailsBluetoothViewController::animationView() {
    if (!animationView_) {
        animationView_ = new QWidget();
        backgroundImage_ = new ui::ImageView(animationView_);
        backgroundImage_->contentMode = ui::ContentMode::scaleAspectFit;
        backgroundImage_->setIcon(ResourceBundle::icon(QStringLiteral("Scanner/scanning")));
        circleImage_ = new ui::ImageView(animationView_);
        circleImage_->contentMode = ui::ContentMode::scaleAspectFit;
        circleImage_->setIcon(ResourceBundle::icon(QStringLiteral("Scanner/ellipse")));
        precentLabel_ = makeLabel(Fonts::semibold(36), Colors::mainWhite());
        precentLabel_->setParent(animationView_);
    }
    return animationView_;
}

void DetailsBluetoothViewController::viewDidLoad() {
    SceneViewController::viewDidLoad();
    QWidget* root = view();
    viewInformation_ = new DetailsBLEInformationView;
    connect(viewInformation_, &DetailsBLEInformationView::reasonsRequested, this,
            &DetailsBluetoothViewController::showReasons);
    soundStatusLabel_ = makeLabel(Fonts::regular(14), Colors::mainRed());
    soundStatusLabel_->setText(L10n::detailsSoundUnavailable());
    soundStatusLabel_->hide();
    spacerView_ = new QWidget;
    trendLabel_ = makeLabel(Fonts::semibold(17), Colors::textMain());
    trendLabel_->setText(L10n::detailsSearching());
    signalGraph_ = new SignalGraphView;
    tickSwitch_ = new EnterCheckBox(L10n::detailsTick());
    tickSwitch_->setFont(Fonts::regular(17));
    tickSwitch_->setStyleSheet(QStringLiteral("QCheckBox { color: %1; spacing: 10px; } "
                                              "QCheckBox::indicator { width: 22px; height: 22px; }")
                                   .arg(Colors::textMain().name()));
    tickSwitch_->setFocusPolicy(Qt::StrongFocus);
    tickSwitch_->setAccessibleName(L10n::detailsTick());
    tickSwitch_->setAccessibleDescription(L10n::detailsTickDescription());
    tickSwitch_->setToolTip(L10n::detailsTickDescription());
    tickSwitch_->setChecked(preferences_ && preferences_->boolValue(PreferenceKeys::finderTicks));
    // toggled, not clicked: a screen reader's "Toggle" flips it without a click.
    connect(tickSwitch_, &QCheckBox::toggled, this, &DetailsBluetoothViewController::tickSwitchToggled);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(margin, margin, margin, bottomMargin);
    column->setSpacing(layout::spacing);
    column->addWidget(viewInformation_);
    column->addWidget(animationView(), 0, Qt::AlignHCenter);
    column->addWidget(trendLabel_);
    column->addWidget(signalGraph_);
    column->addWidget(soundButton(), 0, Qt::AlignHCenter);
    column->addWidget(tickSwitch_, 0, Qt::AlignHCenter);
    column->addWidget(soundStatusLabel_);
    column->addWidget(descriptionLabel());
    column->addWidget(spacerView_, 1);
    column->addWidget(foundButton());

    circle_.set(ProximityStep::initialScale);
    descriptionLabel_->setText(L10n::detailsDescription());
    precentLabel_->setText(QStringLiteral("0%"));

    // The rows show the device as it was when its row was tapped; they are not refreshed.
    if (deviceModel_) {
        const Device& device = *deviceModel_->device;
        if (device.name) viewInformation_->nameValue()->setText(*device.name);
        // 127 is the radio's "not available": no strength to show.
        if (device.rssi)
            viewInformation_->rssiValue()->setText(isKnownSignalStrength(*device.rssi)
                                                       ? DetailsBLEInformationView::rssiText(*device.rssi)
                                                       : QStringLiteral("-"));
        viewInformation_->uuidValue()->setText(DetailsBLEInformationView::uuidText(device.id));
        // The radio connects only to the user's own devices.
        viewInformation_->connectionValue()->setText(deviceModel_->isTracking ? L10n::alertYes() : L10n::alertNo());
        if (device.name) soundButton_->setVisible(showsSoundButton(device.name));
        showKind(device);
    }
    detailsViewModel_.delegate = this;
}

void DetailsBluetoothViewController::viewWillAppear(bool animated) {
    navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(favButton_)};
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    updateNavigationBar();
    // Beside the list, the tab bar stays.
    if (auto* tabs = tabBarController(); tabs && !ListDetailSplit::isInPane(this)) tabs->setTabBarHidden(true);
    detailsViewModel_.restartScan();
    // A device that falls silent loses its trend and, after a second, its level.
    silenceTimer_.cancel();
    QPointer<DetailsBluetoothViewController> self(this);
    silenceTimer_ = scheduler_.every(0.5, [self] {
        if (!self) return;
        self->follower_.advanceTo(self->scheduler_.now());
        self->showSignal();
    });
    shown_ = true;
    updateTicking();
    SceneViewController::viewWillAppear(animated);
}

void DetailsBluetoothViewController::viewWillDisappear(bool) {
    if (auto* tabs = tabBarController(); tabs && !ListDetailSplit::isInPane(this)) tabs->setTabBarHidden(false);
    stopFindingSound();
    shown_ = false;
    updateTicking();
    detailsViewModel_.stopScan();
    silenceTimer_.cancel();
}

void DetailsBluetoothViewController::viewDidLayoutSubviews() {
    if (!animationView_ || !viewInformation_) return;
    const int w = view()->width();
    const int h = view()->height();
    // The circle area takes a third of the height, less on a narrow or low window: never more
    // than what the rows, texts and buttons leave, so nothing is drawn over them.
    // A low window gets tighter rows, and the reasons under the kind give way (a screen
    // reader still reads them with the kind), so that the circle keeps its least size.
    const bool low = h < lowWindow;
    viewInformation_->setCompact(low);
    viewInformation_->setReasonsShown(!low);
    // The graph needs room the circle and the rows cannot spare on a phone-sized window (the
    // trend line says the same in words),
    if (signalGraph_) signalGraph_->setVisible(!low);
    // and the column closes up, so that the tick switch finds its line as well.
    view()->layout()->setSpacing(low ? layout::spacing / 2 : layout::spacing);
    if (descriptionLabel_)
        descriptionLabel_->setText(
            flowingText(L10n::detailsDescription(), descriptionLabel_->fontMetrics(), w - 2 * margin));
    view()->layout()->invalidate();
    int others = view()->layout()->minimumSize().height() - animationView_->height();
    // Wrapped texts take their height at the column's width, more than their least size says.
    for (QLabel* label : {descriptionLabel_.data(), soundStatusLabel_, trendLabel_})
        if (label && label->isVisibleTo(view()))
            others += std::max(0, label->heightForWidth(w - 2 * margin) - label->minimumSizeHint().height());
    const int side = std::max(minimumCircleArea, std::min({w - 4 * margin, h * 34 / 100, h - others}));
    if (animationView_->size() != QSize(side, side)) animationView_->setFixedSize(side, side);
    backgroundImage_->setGeometry(animationView_->rect());
    precentLabel_->setGeometry(animationView_->rect());
    placeCircle(circle_.current());
}

void DetailsBluetoothViewController::placeCircle(double scale) {
    if (!circleImage_) return;
    const QRect area = animationView_->rect();
    const int side = int(std::min(area.width(), area.height()) * scale);
    circleImage_->setGeometry(area.center().x() - side / 2 + 1, area.center().y() - side / 2 + 1, side, side);
}

void DetailsBluetoothViewController::showKind(const Device& device) {
    // What the device is may only show once its advertisements have been heard.
    if (!viewInformation_ || (shownVerdict_ && device.verdict == shownVerdict_)) return;
    shownVerdict_ = device.verdict;
    viewInformation_->setKind(DeviceKindWords::shownKind(device),
                              device.verdict ? DeviceKindWords::reasons(*device.verdict) : QStringList());
    viewDidLayoutSubviews();
}

void DetailsBluetoothViewController::showReasons() {
    // The same bulleted lines as under the kind.
    auto* alert =
        new ui::AlertController(viewInformation_->kindValue()->text(), viewInformation_->reasonsLabel()->text());
    alert->addAction({L10n::alertOk(), ui::AlertActionStyle::defaultStyle, {}});
    present(alert, true);
}

void DetailsBluetoothViewController::didUpdateDevice(const Device& device) {
    showKind(device);
    if (!device.rssi) return;
    lastReadingUnknown_ = !isKnownSignalStrength(*device.rssi);
    follower_.add(scheduler_.now(), *device.rssi);
    showSignal();
}

void DetailsBluetoothViewController::showSignal() {
    if (signalGraph_) signalGraph_->setPoints(follower_.history(), scheduler_.now());
    const auto level = follower_.level();
    ticker_.setLevel(level);
    if (trendLabel_) {
        if (!level)
            trendLabel_->setText(L10n::detailsSearching());
        else if (follower_.trend() == SignalTrend::closer)
            trendLabel_->setText(L10n::detailsTrendCloser());
        else if (follower_.trend() == SignalTrend::farther)
            trendLabel_->setText(L10n::detailsTrendFarther());
        else
            trendLabel_->setText(L10n::detailsTrendSteady());
    }
    // Silent for a moment: the last level and step stay, as the device was last heard. A
    // device heard only without a strength ("not available") is being searched for.
    if (!level) {
        if (follower_.history().empty() && lastReadingUnknown_ && precentLabel_)
            precentLabel_->setText(ProximityStep::forSignalStrength(127).text);
        return;
    }
    const int rssi = int(std::lround(*level));
    if (viewInformation_) viewInformation_->rssiValue()->setText(DetailsBLEInformationView::rssiText(rssi));
    const auto step = ProximityStep::forSignalStrength(rssi);
    if (precentLabel_) precentLabel_->setText(step.text);
    // Readings of the same step keep the move under way; a new step starts from where the
    // circle stands.
    if (step.scale != circle_.target()) circle_.animate(step.scale, circleSeconds);
}

void DetailsBluetoothViewController::favButtonClickWithSender(Buttons*) {
    favButton_->setSelected(!favButton_->isSelected());
    if (deviceModel_ && !detailsViewModel_.toggleTracked(*deviceModel_->device)) {
        // Not stored (a full disk): the button goes back to what the store holds, and says why.
        favButton_->setSelected(!favButton_->isSelected());
        auto* alert = new ui::AlertController(QString(), L10n::messagesFavoriteNotSaved());
        alert->addAction({L10n::alertOk(), ui::AlertActionStyle::defaultStyle, {}});
        present(alert, true);
    }
    if (viewInformation_)
        viewInformation_->connectionValue()->setText(favButton_->isSelected() ? L10n::alertYes() : L10n::alertNo());
}

void DetailsBluetoothViewController::backButtonClickWithSender(Buttons*) {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

void DetailsBluetoothViewController::soundButtonClickWithSender(Buttons*) {
    soundButton_->setSelected(!soundButton_->isSelected());
    if (!soundButton_->isSelected()) {
        stopFindingSound();
        return;
    }
    auto* alert = new ui::AlertController(L10n::alertVolumeTitle(), L10n::alertVolumeSubtitle());
    QPointer<DetailsBluetoothViewController> self(this);
    alert->addAction({L10n::alertOk(), ui::AlertActionStyle::defaultStyle, [self] {
                          if (self) self->playFindingSound();
                      }});
    // Cancel plays nothing and leaves the button as it is.
    alert->addAction({L10n::alertCancel(), ui::AlertActionStyle::cancel, {}});
    present(alert, true);
}

void DetailsBluetoothViewController::foundButtonClickWithSender(BaseButton*) {
    alerts_.showDoneAlert(this);
    stopFindingSound();
    soundButton()->setSelected(false);
    // Found: the ticks stop, and the switch shows it; the choice for the next finder stays.
    if (tickSwitch_) {
        const QSignalBlocker quiet(tickSwitch_);
        tickSwitch_->setChecked(false);
    }
    updateTicking();
}

void DetailsBluetoothViewController::tickSwitchToggled(bool on) {
    if (preferences_) preferences_->set(PreferenceKeys::finderTicks, on);
    if (!on && !(soundManager_ && soundManager_->isPlaying())) showSoundProblem(false);
    updateTicking();
}

void DetailsBluetoothViewController::updateTicking() {
    if (tickSwitch_ && tickSwitch_->isChecked() && shown_) {
        ticker_.setLevel(follower_.level());
        ticker_.start();
    } else {
        ticker_.stop();
    }
}

bool DetailsBluetoothViewController::tick() {
    // A hidden or minimised window is silent; the ticks come back with it.
    const QWidget* window = view()->window();
    if (!view()->isVisible() || window->isMinimized()) return true;
    if (!soundManager_ || !soundManager_->playTick().ok()) {
        showSoundProblem(true);
        return false;
    }
    return true;
}

void DetailsBluetoothViewController::playFindingSound() {
    const auto name = deviceModel_ ? deviceModel_->device->name : std::nullopt;
    const bool played = soundManager_ && soundManager_->playSound(name, true).ok();
    showSoundProblem(!played);
}

void DetailsBluetoothViewController::stopFindingSound() {
    if (soundManager_) (void)soundManager_->playSound(std::nullopt, std::nullopt);
    showSoundProblem(false);
}

void DetailsBluetoothViewController::showSoundProblem(bool shown) {
    if (soundStatusLabel_) soundStatusLabel_->setVisible(shown);
}

} // namespace lumivex
