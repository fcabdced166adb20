#include "CameraDetectionCell.h"

#include "HowToUseViewCell.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QPainter>

namespace lumivex {

namespace {
constexpr int gap = 10;

const QFont& introFont() {
    static const QFont font = Fonts::regular(17);
    return font;
}
const QFont& stepsFont() {
    static const QFont font = Fonts::semibold(17);
    return font;
}
int heightOf(const QStringList& texts, int width) {
    return HowToUseViewCell::textHeight(introFont(), width, texts.value(0)) + gap +
           HowToUseViewCell::textHeight(stepsFont(), width, texts.value(1)) + 8;
}
} // namespace

const CameraDetectionDelegate& CameraDetectionDelegate::shared() {
    static const auto* delegate = new CameraDetectionDelegate();
    return *delegate;
}

int CameraDetectionDelegate::heightFor(const QStyleOptionViewItem& option, const QVariant& values) const {
    return heightOf(values.toStringList(), option.rect.width());
}

std::vector<ui::DrawnText> CameraDetectionDelegate::rowTexts(const QStyleOptionViewItem& option,
                                                             const QVariant& values) const {
    const QStringList texts = values.toStringList();
    const QRect r = option.rect;
    const int top = HowToUseViewCell::textHeight(introFont(), r.width(), texts.value(0));
    const QTextOption option_ = wrapped(Qt::AlignLeft | Qt::AlignTop);
    return {{texts.value(0), introFont(), Colors::textMain(), QRectF(r.left(), r.top(), r.width(), top), option_,
             QRectF(r)},
            {texts.value(1), stepsFont(), Colors::textMain(),
             QRectF(r.left(), r.top() + top + gap, r.width(), r.height() - top - gap), option_, QRectF(r)}};
}

void CameraDetectionDelegate::paintBackground(QPainter& painter, const QStyleOptionViewItem& option,
                                              const QVariant&) const {
    painter.fillRect(option.rect, Qt::white);
}

CameraDetectionCell::CameraDetectionCell(QWidget* parent) : ui::TableViewCell(reuseIdentifier, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCellDelegate(&CameraDetectionDelegate::shared());
    setValues(QStringList{L10n::faqCameraDetectionIntro(), L10n::faqCameraDetectionSteps()});
    setAccessibleName(stepsText());
    setAccessibleDescription(introText());
}

int CameraDetectionCell::heightFor(int width) {
    return heightOf({L10n::faqCameraDetectionIntro(), L10n::faqCameraDetectionSteps()}, width);
}

QString CameraDetectionCell::introText() const {
    return values().toStringList().value(0);
}

QString CameraDetectionCell::stepsText() const {
    return values().toStringList().value(1);
}

} // namespace lumivex
