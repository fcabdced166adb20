#include "PromptView.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace lumivex {

namespace {
constexpr int verticalInset = 14;
constexpr int sideInset = 16;
constexpr int cornerRadius = 20;
} // namespace

PromptView::PromptView(QWidget* parent) : QWidget(parent) {
    titleLabel = new QLabel(this);
    titleLabel->setFont(Fonts::regular(17));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    titleLabel->setText(L10n::mapPrompt());
}

int PromptView::preferredWidth(int available) const {
    // The text breaks its lines itself; each of them should fit whole.
    const QFontMetrics metrics(titleLabel->font());
    int longest = 0;
    for (const QString& line : titleLabel->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line.trimmed()));
    return std::min(available, std::max(cardWidth, longest + 2 * sideInset + 2));
}

int PromptView::heightForWidth(int width) const {
    return std::max(cardHeight, titleLabel->heightForWidth(width - 2 * sideInset) + 2 * verticalInset);
}

void PromptView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    titleLabel->setGeometry(sideInset, verticalInset, std::max(0, width() - 2 * sideInset),
                            std::max(0, height() - 2 * verticalInset));
}

void PromptView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(card, Qt::white);
}

} // namespace lumivex
