#include "StackView.h"

#include <QBoxLayout>

namespace lumivex {

StackView::StackView(QWidget* parent) : QWidget(parent) {
    rebuild();
}

void StackView::setAxis(Qt::Orientation axis) {
    axis_ = axis;
    rebuild();
}

void StackView::setSpacing(int spacing) {
    spacing_ = spacing;
    rebuild();
}

void StackView::setDistribution(Distribution distribution) {
    distribution_ = distribution;
    rebuild();
}

void StackView::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    rebuild();
}

// The arranged views are usually this view's children, deleted by QWidget's destructor after
// this object's own members are gone: stop watching them first.
StackView::~StackView() {
    for (QWidget* view : arranged_)
        disconnect(view, &QObject::destroyed, this, nullptr);
}

void StackView::addArrangedSubview(QWidget* view) {
    insertArrangedSubview(view, int(arranged_.size()));
}

void StackView::insertArrangedSubview(QWidget* view, int index) {
    if (!view) return;
    const bool known = arranged_.removeAll(view) > 0;
    arranged_.insert(qBound(0, index, int(arranged_.size())), view);
    // A view deleted by its owner leaves the arrangement with it.
    if (!known)
        connect(view, &QObject::destroyed, this,
                [this](QObject* gone) { arranged_.removeAll(static_cast<QWidget*>(gone)); });
    rebuild();
}

void StackView::removeArrangedSubview(QWidget* view) {
    if (arranged_.removeAll(view) == 0) return;
    disconnect(view, &QObject::destroyed, this, nullptr);
    rebuild();
}

void StackView::rebuild() {
    delete box_;
    box_ = new QBoxLayout(axis_ == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(spacing_);
    for (qsizetype i = 0; i < arranged_.size(); ++i) {
        QWidget* view = arranged_[i];
        if (distribution_ == Distribution::equalSpacing && i > 0) box_->addStretch(1);
        box_->addWidget(view, distribution_ == Distribution::fillEqually ? 1 : 0, alignment_);
        view->show();
    }
}

} // namespace lumivex
