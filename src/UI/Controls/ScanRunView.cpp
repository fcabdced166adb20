#include "ScanRunView.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/ImageView.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"
#include "UI/Theme/Layout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace lumivex {

namespace {
// The animation takes most of the height on a tall phone and the width on a small one; the
// ellipse sits inside the animation's inner ring.
constexpr int animationInset = 16;
constexpr int animationHeightPercent = 55;
constexpr int ellipsePercent = 42; // of the animation's side
constexpr int accessoryInset = 16;
constexpr int accessoryGap = 12;

int heightOf(QWidget* widget, int width) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}
} // namespace

ScanRunView::ScanRunView(Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), scheduler_(scheduler),
      animationView_(
          new ui::AnimationView(ResourceBundle::animationPath(QStringLiteral("search")).value_or(QString()), this)),
      imageScanner_(new ui::ImageView(animationView_)), labelNumber_(new QLabel(QStringLiteral("0%"), imageScanner_)) {
    setObjectName(QStringLiteral("scanRun"));
    animationView_->loopMode = ui::LottieLoopMode::loop;
    animationView_->animationSpeed = 1.0;
    imageScanner_->contentMode = ui::ContentMode::scaleAspectFit;
    imageScanner_->setIcon(ResourceBundle::icon(QStringLiteral("Scanner/ellipse")));
    labelNumber_->setAlignment(Qt::AlignCenter);
    labelNumber_->setFont(Fonts::progressNumber());
    QColor halfWhite = Colors::mainWhite();
    halfWhite.setAlphaF(0.5);
    labelNumber_->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(halfWhite.name(QColor::HexArgb)));
}

ScanRunView::~ScanRunView() {
    if (stopButton_) stopButton_->removeEventFilter(this);
    timer_.cancel();
}

void ScanRunView::start() {
    if (started_) return;
    started_ = true;
    counter_ = 0;
    timer_ = scheduler_.every(tickSeconds, [this](const TimerHandle&) { updateCounter(); });
    // Below the lines the screen added: the last thing under the picture.
    auto* stop = new BaseButton(L10n::actionStop());
    stop->setObjectName(QStringLiteral("scanStop"));
    stop->setAccessibleName(L10n::actionStop());
    stop->setFixedHeight(layout::buttonHeight);
    stopButton_ = stop;
    connect(stopButton_, &QPushButton::clicked, this, &ScanRunView::finish);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (isCounting() && isVisible()) finish();
    });
    addAccessory(stopButton_);
    // Escape stops from wherever the focus is in the window; the focus starts on "Stop".
    stopButton_->setFocus();
    animationView_->show();
    animationView_->play();
}

void ScanRunView::play() {
    if (isCounting()) animationView_->play();
}

void ScanRunView::updateCounter() {
    if (counter_ > lastShownCount) {
        finish();
        return;
    }
    const int shown = counter_;
    labelNumber_->setText(QString::number(shown) + u'%');
    counter_ += countStep;
    Q_EMIT counted(shown);
}

void ScanRunView::finish() {
    if (finished_) return;
    finished_ = true;
    timer_.cancel();
    counter_ = 0;
    animationView_->stop();
    animationView_->hide();
    hide();
    Q_EMIT finished();
}

void ScanRunView::addAccessory(QWidget* widget) {
    std::erase_if(accessories_, [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
    accessories_.emplace_back(widget);
    widget->setParent(this);
    widget->installEventFilter(this);
    relayout();
}

bool ScanRunView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        relayout();
        break;
    case QEvent::ParentChange:
        // Taken elsewhere by the screen: no longer ours to lay out.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->parentWidget() != this) {
            w->removeEventFilter(this);
            std::erase_if(accessories_, [w](const QPointer<QWidget>& a) { return !a || a == w; });
            relayout();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScanRunView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isCounting()) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScanRunView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ScanRunView::relayout() {
    const int w = width();
    const int h = height();
    const int accessoryWidth = std::max(0, w - 2 * accessoryInset);
    int below = 0;
    for (const auto& accessory : accessories_)
        if (accessory && !accessory->isHidden()) below += accessoryGap + heightOf(accessory, accessoryWidth);
    // The lines below come first: on a small screen with several of them the picture gives way.
    const int side = std::max(0, std::min({w - 2 * animationInset, h * animationHeightPercent / 100, h - below}));

    const int top = std::max(0, (h - side - below) / 2);
    animationView_->setGeometry((w - side) / 2, top, side, side);
    const int ellipse = side * ellipsePercent / 100;
    imageScanner_->setGeometry((side - ellipse) / 2, (side - ellipse) / 2, ellipse, ellipse);
    labelNumber_->setGeometry(0, 0, ellipse, ellipse);

    int y = top + side;
    for (const auto& accessory : accessories_) {
        if (!accessory || accessory->isHidden()) continue;
        const int height = heightOf(accessory, accessoryWidth);
        accessory->setGeometry(accessoryInset, y + accessoryGap, accessoryWidth, height);
        y += accessoryGap + height;
    }
}

} // namespace lumivex
