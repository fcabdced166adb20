#include "FAQPanelView.h"

#include "Platform/Core/Scheduler.h"
#include "Platform/UI/ViewAnimation.h"
#include "UI/Controls/TitleBarView.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QEvent>

namespace lumivex {

FAQPanelView::FAQPanelView(const QString& heading, int headingGap, int headingHeight, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground, true);
    contentView_ = new QWidget(this);
    contentView_->setObjectName(QStringLiteral("faqPanelContent"));
    contentView_->setAttribute(Qt::WA_StyledBackground, true);
    contentView_->setStyleSheet(QStringLiteral("#faqPanelContent { background: white; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(contentView_);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);

    closeButton_ = new Buttons(ButtonKind::back);
    connect(closeButton_, &QPushButton::clicked, this, &FAQPanelView::closeView);
    QColor line = Colors::textMain();
    line.setAlphaF(0.36);
    auto* bar = new TitleBarView(L10n::settingsFaq(), closeButton_, nullptr, line, contentView_);
    topView_ = bar;
    titleLabel_ = bar->titleLabel();
    separatorView_ = bar->separatorView();
    column->addWidget(bar);
    column->addSpacing(headingGap);

    topText_ = new QLabel(heading, contentView_);
    topText_->setFont(Fonts::semibold(20));
    topText_->setAlignment(Qt::AlignCenter);
    topText_->setWordWrap(true);
    topText_->setMinimumHeight(headingHeight);
    topText_->setContentsMargins(16, 0, 16, 0);
    topText_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Colors::textMain().name()));
    column->addWidget(topText_);

    body_ = new QVBoxLayout();
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_, 1);
}

FAQPanelView::~FAQPanelView() {
    slide_.cancel();
}

void FAQPanelView::moveContent(double offset) {
    contentView_->setGeometry(int(offset + 0.5), 0, width(), height());
}

bool FAQPanelView::eventFilter(QObject* watched, QEvent* event) {
    // The panel keeps covering its parent as the window is resized.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (!slide_) moveContent(0);
    }
    return QWidget::eventFilter(watched, event);
}

void FAQPanelView::slideIn(QWidget* parentView, Scheduler& scheduler) {
    slide_.cancel();
    setParent(parentView);
    parentView->installEventFilter(this);
    setGeometry(parentView->rect());
    moveContent(parentView->width());
    show();
    raise();
    QPointer<FAQPanelView> self(this);
    scheduler.post([self] {
        if (self) self->reloadList();
    });
    const double from = parentView->width();
    slide_ = ui::ViewAnimation::animate(
        slideDuration,
        [self, from](double progress) {
            if (self) self->moveContent(from * (1 - progress));
        },
        [self] {
            if (self) Q_EMIT self->didSlideIn();
        });
}

void FAQPanelView::closeView() {
    if (!parentWidget()) return;
    slide_.cancel();
    Q_EMIT willSlideOut();
    QPointer<FAQPanelView> self(this);
    const double to = width();
    slide_ = ui::ViewAnimation::animate(
        slideDuration,
        [self, to](double progress) {
            if (self) self->moveContent(to * progress);
        },
        [self] {
            if (!self) return;
            if (auto* parent = self->parentWidget()) parent->removeEventFilter(self);
            self->hide();
            self->setParent(nullptr);
            Q_EMIT self->didClose();
        });
}

} // namespace lumivex
