#include "ResultSectionHeader.h"

#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>

namespace lumivex {

namespace {
constexpr int leftInset = 28;
} // namespace

ResultSectionHeader::ResultSectionHeader(ResultGroup group, QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)) {
    const ResultGroupStyle style = resultGroupStyle(group);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    label_->setText(style.headerText);
    label_->setFont(Fonts::sectionHeader());
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(style.headerColor.name()));
    setMinimumHeight(height());
}

int ResultSectionHeader::height() {
    // Measured once, as the header's own line measures itself.
    static const int measured = [] {
        QLabel line(QStringLiteral("Ag"));
        line.setFont(Fonts::sectionHeader());
        return std::max(headerHeight, line.sizeHint().height());
    }();
    return measured;
}

void ResultSectionHeader::resizeEvent(QResizeEvent*) {
    // The line is as tall as the font needs, centred on the header; never cut to its height.
    const int textHeight = label_->sizeHint().height();
    label_->setGeometry(leftInset, std::max(0, (QWidget::height() - textHeight) / 2), std::max(0, width() - leftInset),
                        textHeight);
}

} // namespace lumivex
