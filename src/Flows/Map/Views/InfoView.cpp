#include "InfoView.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lumivex {

namespace {
constexpr int inset = 16;
constexpr int titleTop = 24;
constexpr int titleHeight = 29;
constexpr int closeSide = 30;
constexpr int boxGap = 24;
constexpr int boxHeight = 48;
constexpr int iconSide = 18;
constexpr int iconGap = 10;
constexpr int cardRadius = 12;
constexpr int boxRadius = 16;

QLabel* makeLabel(const QFont& font, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    return label;
}

// The rounded box behind the distance.
class RoundedBox final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), boxRadius, boxRadius);
        painter.fillPath(box, Colors::cellColor());
    }
};
} // namespace

InfoView::InfoView(QWidget* parent) : QWidget(parent) {
    titleLabel = makeLabel(Fonts::semibold(24), Qt::AlignLeft, this);
    viewDistance = new RoundedBox(this);
    closeButton = new QPushButton(this);
    closeButton->setFlat(true);
    closeButton->setIcon(ResourceBundle::icon(QStringLiteral("Map/close")));
    closeButton->setIconSize({closeSide, closeSide});
    closeButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    closeButton->setAccessibleName(L10n::mapClose());
    closeButton->setToolTip(L10n::mapClose());
    closeButton->setCursor(Qt::PointingHandCursor);
    titleDistanceLabel = makeLabel(Fonts::regular(17), Qt::AlignLeft, viewDistance);
    titleDistanceLabel->setText(L10n::mapDistance());
    imageView = new ui::ImageView(viewDistance);
    imageView->contentMode = ui::ContentMode::scaleAspectFit;
    imageView->setIcon(ResourceBundle::icon(QStringLiteral("Map/distance")));
    distanceLabel = makeLabel(Fonts::semibold(22), Qt::AlignRight, viewDistance);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeTapped(); });
    setAttribute(Qt::WA_StyledBackground, false);
}

void InfoView::closeTapped() {
    if (delegate) delegate->closeTapped(*this);
}

void InfoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cardRadius, cardRadius);
    painter.fillPath(card, Qt::white);
}

void InfoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    closeButton->setGeometry(w - inset - closeSide, titleTop, closeSide, closeSide);
    titleLabel->setGeometry(inset, titleTop, std::max(0, w - 3 * inset - closeSide), titleHeight);
    viewDistance->setGeometry(inset, titleTop + titleHeight + boxGap, std::max(0, w - 2 * inset), boxHeight);
    imageView->setGeometry(inset, (boxHeight - iconSide) / 2, iconSide, iconSide);
    const int wordLeft = inset + iconSide + iconGap;
    const int wordWidth = titleDistanceLabel->sizeHint().width();
    titleDistanceLabel->setGeometry(wordLeft, 0, wordWidth, boxHeight);
    const int valueLeft = wordLeft + wordWidth + iconGap;
    distanceLabel->setGeometry(valueLeft, 0, std::max(0, viewDistance->width() - inset - valueLeft), boxHeight);
}

void InfoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    panning_ = true;
    panStartY_ = event->scenePosition().y();
    if (panGesture) panGesture(PanState::began, 0);
}

void InfoView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) return;
    if (panGesture) panGesture(PanState::changed, event->scenePosition().y() - panStartY_);
}

void InfoView::mouseReleaseEvent(QMouseEvent* event) {
    if (!panning_ || event->button() != Qt::LeftButton) return;
    panning_ = false;
    if (panGesture) panGesture(PanState::ended, event->scenePosition().y() - panStartY_);
}

} // namespace lumivex
