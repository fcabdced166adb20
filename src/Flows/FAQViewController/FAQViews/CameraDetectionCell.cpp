#include "CameraDetectionCell.h"
#include "HowToUseViewCell.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

namespace lumivex {

namespace {
int wrappedHeight(const QFont& font, int width, const QString& text) {
    return HowToUseViewCell::textHeight(font, width, text);
}
} // namespace

CameraDetectionCell::CameraDetectionCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setStyleSheet(QStringLiteral("background: white;"));
    titleLabel_ = new QLabel(L10n::faqCameraDetectionIntro(), this);
    titleLabel_->setFont(Fonts::regular(17));
    subtitleLabel_ = new QLabel(L10n::faqCameraDetectionSteps(), this);
    subtitleLabel_->setFont(Fonts::semibold(17));
    for (auto* label : {titleLabel_, subtitleLabel_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    }
    setAccessibleName(subtitleLabel_->text());
    setAccessibleDescription(titleLabel_->text());
}

int CameraDetectionCell::heightFor(int width) {
    return wrappedHeight(Fonts::regular(17), width, L10n::faqCameraDetectionIntro()) + 10 +
           wrappedHeight(Fonts::semibold(17), width, L10n::faqCameraDetectionSteps()) + 8;
}

void CameraDetectionCell::resizeEvent(QResizeEvent*) {
    const int top = wrappedHeight(titleLabel_->font(), width(), titleLabel_->text());
    titleLabel_->setGeometry(0, 0, width(), top);
    subtitleLabel_->setGeometry(0, top + 10, width(), height() - top - 10);
}

} // namespace lumivex
