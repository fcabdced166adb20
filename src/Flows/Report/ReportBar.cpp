#include "ReportBar.h"

#include "UI/Controls/BaseButton.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>

#include <algorithm>

namespace lumivex {

namespace {
constexpr int inset = 16;
constexpr int gap = 8;
constexpr int buttonHeight = 44;
} // namespace

ReportBar::ReportBar(bool withSnapshot, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportBar"));
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("reportStatus"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignCenter);
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setFont(Fonts::regular(14));
    statusLabel_->hide();
    if (withSnapshot) {
        snapshotButton_ = new BaseButton(L10n::reportSnapshot(), this);
        snapshotButton_->setObjectName(QStringLiteral("snapshotButton"));
        snapshotButton_->setAccessibleName(L10n::reportSnapshot());
        snapshotButton_->setAccessibleDescription(L10n::reportSnapshotAccessible());
    }
    saveButton_ = new BaseButton(L10n::reportSave(), this);
    saveButton_->setObjectName(QStringLiteral("saveReportButton"));
    saveButton_->setAccessibleName(L10n::reportSave());
    saveButton_->setAccessibleDescription(L10n::reportSaveAccessible());
    for (BaseButton* button : {snapshotButton_.data(), saveButton_.data()}) {
        if (!button) continue;
        button->setFont(Fonts::semibold(16));
        button->setFocusPolicy(Qt::StrongFocus);
    }
    if (snapshotButton_) setTabOrder(snapshotButton_, saveButton_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportBar::showStatus(const QString& text, bool problem) {
    statusLabel_->setText(text);
    statusLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg((problem ? Colors::mainRed() : Colors::textMain()).name()));
    statusLabel_->setAccessibleName(text);
    statusLabel_->show();
    updateGeometry();
    arrange();
    Q_EMIT heightChanged();
}

void ReportBar::clearStatus() {
    statusLabel_->clear();
    statusLabel_->hide();
    updateGeometry();
    arrange();
    Q_EMIT heightChanged();
}

void ReportBar::setBusy(bool busy) {
    saveButton_->setEnabled(!busy);
}

bool ReportBar::sideBySide(int width) const {
    if (!snapshotButton_) return false;
    // Two halves of the width, each wide enough for the longer title.
    const int widest = std::max(snapshotButton_->sizeHint().width(), saveButton_->sizeHint().width());
    return 2 * widest + gap <= width - 2 * inset;
}

int ReportBar::heightForWidth(int width) const {
    int height = gap;
    if (!statusLabel_->isHidden()) height += statusLabel_->heightForWidth(std::max(1, width - 2 * inset)) + gap;
    const int rows = snapshotButton_ && !sideBySide(width) ? 2 : 1;
    height += rows * buttonHeight + (rows - 1) * gap + gap;
    return height;
}

QSize ReportBar::sizeHint() const {
    const int width = parentWidget() ? parentWidget()->width() : 375;
    return {width, heightForWidth(width)};
}

void ReportBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ReportBar::arrange() {
    const int w = std::max(0, width() - 2 * inset);
    int y = gap;
    if (!statusLabel_->isHidden()) {
        const int h = statusLabel_->heightForWidth(std::max(1, w));
        statusLabel_->setGeometry(inset, y, w, h);
        y += h + gap;
    }
    if (!snapshotButton_) {
        saveButton_->setGeometry(inset, y, w, buttonHeight);
    } else if (sideBySide(width())) {
        const int half = (w - gap) / 2;
        snapshotButton_->setGeometry(inset, y, half, buttonHeight);
        saveButton_->setGeometry(inset + half + gap, y, w - half - gap, buttonHeight);
    } else {
        snapshotButton_->setGeometry(inset, y, w, buttonHeight);
        saveButton_->setGeometry(inset, y + buttonHeight + gap, w, buttonHeight);
    }
}

} // namespace lumivex
