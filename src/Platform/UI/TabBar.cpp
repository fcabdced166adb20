#include "TabBar.h"

#include "Accessibility.h"
#include "FocusRing.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lumivex::ui {

namespace {
// The item's picture in one flat colour, as the platform draws template images.
QIcon tinted(const QIcon& icon, const QColor& color, QSize size) {
    if (icon.isNull() || !color.isValid()) return icon;
    QPixmap source = icon.pixmap(size, 2.0);
    QPixmap result(source.size());
    result.setDevicePixelRatio(source.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.drawPixmap(0, 0, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(result.rect(), color);
    p.end();
    return QIcon(result);
}
} // namespace

TabBar::TabBar(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setObjectName(QStringLiteral("TabBar"));
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 20);
    row->setSpacing(0);
}

void TabBar::setItems(const QList<Item>& items) {
    for (auto* b : buttons_)
        b->deleteLater();
    buttons_.clear();
    items_ = items;
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(28, 28));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setText(items[i].hasItem ? items[i].title : QString());
        b->setAccessibleName(items[i].hasItem ? items[i].title : QStringLiteral("Tab %1").arg(i + 1));
        connect(b, &QToolButton::clicked, this, [this, i] {
            if (onSelect) onSelect(i);
        });
        row->addWidget(b);
        buttons_.append(b);
    }
    restyle();
}

int TabBar::indexOf(const QAbstractButton* button) const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button) return i;
    return -1;
}

void TabBar::setSelectedIndex(int index) {
    const int previous = selected_;
    selected_ = index;
    restyle();
    // A screen reader announces the tab that is now selected.
    for (int i : {previous, index}) {
        if (i == previous && i == index) continue;
        if (auto* b = buttons_.value(i)) {
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(b, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void TabBar::applyAppearance() {
    restyle();
    update();
}

void TabBar::restyle() {
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool on = i == selected_;
        auto* b = buttons_[i];
        const QColor color = on ? tintColor : unselectedItemTintColor;
        const auto& item = items_[i];
        b->setIcon(tinted(on ? item.selectedImage : item.image, color, b->iconSize()));
        QPalette p = b->palette();
        if (color.isValid()) p.setColor(QPalette::ButtonText, color);
        b->setPalette(p);
        // The selected item sits on a tinted pill in bold, so that it is seen, not only told
        // to a screen reader; the focused one has the focus ring.
        const QString text = color.isValid() ? color.name() : QStringLiteral("palette(button-text)");
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 10px; margin: 0 4px; color: %1; "
                                        "font-size: 10px; font-weight: %2; background: %3; }"
                                        "QToolButton:focus { border: %4px solid %5; }")
                             .arg(text, on ? QStringLiteral("700") : QStringLiteral("400"),
                                  on ? selectedBackgroundColor.name() : QStringLiteral("transparent"))
                             .arg(int(std::ceil(focusRingWidth)))
                             .arg(focusRingColor.name()));
    }
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backgroundColor);
    p.fillRect(QRect(0, 0, width(), 1), shadowColor);
}

} // namespace lumivex::ui
