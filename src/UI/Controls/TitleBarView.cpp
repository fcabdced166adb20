#include "TitleBarView.h"

#include "Platform/UI/FocusRing.h"
#include "Platform/UI/Window.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lumivex {

QPushButton* TitleBarView::textButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setAccessibleName(title);
    button->setFlat(true);
    button->setFont(Fonts::semibold(17));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 4px; background: transparent; }"
                       "QPushButton:focus { border: 3px solid %2; border-radius: 6px; padding: 3px 1px; }")
            .arg(Colors::mainBlue().name(), ui::focusRingColor.name()));
    return button;
}

TitleBarView* TitleBarView::withDoneButton(const QString& title, QWidget* parent) {
    auto* done = textButton(L10n::titleBarDone());
    done->setObjectName(QStringLiteral("doneButton"));
    // Escape closes the sheet as Done does.
    ui::Window::setEscapeControl(done);
    auto* bar = new TitleBarView(title, nullptr, done, Colors::textGray(), parent);
    bar->doneButton_ = done;
    return bar;
}

TitleBarView::TitleBarView(const QString& title, QWidget* left, QWidget* right, const QColor& lineColor,
                           QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(15, 4, 15, 4);
    row->setSpacing(8);
    // Both sides take the width of the wider control, so the title is centred on the bar.
    const int side = std::max(left ? left->sizeHint().width() : 0, right ? right->sizeHint().width() : 0);
    auto makeSide = [&](QWidget* control, Qt::Alignment alignment) {
        auto* holder = new QWidget(this);
        holder->setFixedWidth(side);
        auto* box = new QHBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        if (control) box->addWidget(control, 0, alignment | Qt::AlignVCenter);
        return holder;
    };
    titleLabel_ = new QLabel(title, this);
    titleLabel_->setFont(Fonts::navigationTitle());
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setWordWrap(true);
    titleLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    row->addWidget(makeSide(left, Qt::AlignLeft));
    row->addWidget(titleLabel_, 1);
    row->addWidget(makeSide(right, Qt::AlignRight));
    auto* rowHolder = new QWidget(this);
    rowHolder->setLayout(row);
    rowHolder->setMinimumHeight(minimumHeight - 1);
    column->addWidget(rowHolder);
    separator_ = new QWidget(this);
    separator_->setFixedHeight(1);
    separator_->setAttribute(Qt::WA_StyledBackground, true);
    separator_->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4);")
                                  .arg(lineColor.red())
                                  .arg(lineColor.green())
                                  .arg(lineColor.blue())
                                  .arg(lineColor.alpha()));
    column->addWidget(separator_);
}

} // namespace lumivex
