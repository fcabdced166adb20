#include "SegmentedControl.h"

#include "FocusRing.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace lumivex::ui {

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("SegmentedControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    group_->setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new QPushButton(titles[i], this);
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setAccessibleName(titles[i]);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setMinimumWidth(0);
        button->setFocusPolicy(Qt::StrongFocus);
        group_->addButton(button, i);
        row->addWidget(button);
        segments_.append(button);
        connect(button, &QPushButton::toggled, this, [this, i](bool on) {
            if (!on || i == selected_) return;
            selected_ = i;
            restyle();
            Q_EMIT valueChanged(i);
        });
    }
    restyle();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (auto* button = segments_.value(index)) button->setChecked(true);
}

void SegmentedControl::setColors(const QColor& selectedFill, const QColor& selectedText, const QColor& text,
                                 const QColor& track) {
    selectedFill_ = selectedFill;
    selectedText_ = selectedText;
    text_ = text;
    track_ = track;
    restyle();
}

void SegmentedControl::setTitleFont(const QFont& font) {
    for (auto* button : segments_)
        button->setFont(font);
}

QSize SegmentedControl::minimumSizeHint() const {
    // Every title stays whole: the widest one sets each segment's width.
    int widest = 0, tallest = 0;
    for (auto* button : segments_) {
        const QSize hint = button->fontMetrics().size(Qt::TextSingleLine, button->text());
        widest = std::max(widest, hint.width() + 16);
        tallest = std::max(tallest, hint.height() + 8);
    }
    const int count = int(segments_.size());
    return {count * widest + (count + 1) * 2, tallest + 4};
}

void SegmentedControl::restyle() {
    setStyleSheet(QStringLiteral("#SegmentedControl { background: %1; border-radius: 9px; }").arg(track_.name()));
    for (int i = 0; i < segments_.size(); ++i) {
        const bool on = i == selected_;
        segments_[i]->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: none; border-radius: 7px; background: %1; color: %2; padding: 0 4px; }"
                "QPushButton:focus { outline: none; border: 3px solid %3; padding: 0 1px; }")
                .arg(on ? selectedFill_.name() : QStringLiteral("transparent"), (on ? selectedText_ : text_).name(),
                     focusRingColor.name()));
    }
}

} // namespace lumivex::ui
