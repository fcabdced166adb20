#include "WatchBanner.h"

#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>

namespace lumivex {

WatchBanner::WatchBanner(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("watchBanner"));
    // Dark red on pale red: well above 4.5:1.
    setStyleSheet(QStringLiteral("#watchBanner { background: #FDECEC; border-bottom: 1px solid %1; }")
                      .arg(Colors::mainRed().name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setFont(Fonts::medium(14));
    text_->setStyleSheet(QStringLiteral("color: #8A1111;"));
    row->addWidget(text_, 1);
    show_ = TitleBarView::textButton(L10n::watchActionShow(), this);
    connect(show_, &QPushButton::clicked, this, [this] {
        hide();
        if (onShow_) onShow_();
    });
    row->addWidget(show_);
    close_ = TitleBarView::textButton(QStringLiteral("\u00D7"), this);
    close_->setAccessibleName(L10n::accessibilityClose());
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    row->addWidget(close_);
    hide();
}

void WatchBanner::showAlert(const QString& text, std::function<void()> show) {
    onShow_ = std::move(show);
    problemShown_ = false;
    text_->setText(text);
    show_->setVisible(true);
    setVisible(true);
}

void WatchBanner::showProblem(const QString& text) {
    // An alert on show stays until the user answers it.
    if (isVisible() && !problemShown_) return;
    if (text.isEmpty()) {
        if (problemShown_) hide();
        problemShown_ = false;
        return;
    }
    problemShown_ = true;
    onShow_ = nullptr;
    text_->setText(text);
    show_->setVisible(false);
    setVisible(true);
}

} // namespace lumivex
