#include "SpinnerHistoryViewController.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

SpinnerHistoryViewController::SpinnerHistoryViewController(QObject* parent) : ui::ViewController(parent) {}

void SpinnerHistoryViewController::loadView() {
    auto* cover = new QWidget();
    cover->setObjectName(QStringLiteral("spinnerCover"));
    cover->setAttribute(Qt::WA_StyledBackground, true);
    cover->setStyleSheet(QStringLiteral("#spinnerCover { background: rgba(0, 0, 0, 13); }")); // 5 %
    spinner_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::large, cover);
    spinner_->color = Colors::mainBlue();
    spinner_->startAnimating();
    setView(cover);
}

void SpinnerHistoryViewController::viewDidLayoutSubviews() {
    if (!spinner_) return;
    const QSize size = spinner_->sizeHint();
    spinner_->setGeometry((view()->width() - size.width()) / 2, (view()->height() - size.height()) / 2, size.width(),
                          size.height());
}

} // namespace lumivex
