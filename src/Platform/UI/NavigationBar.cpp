#include "NavigationBar.h"

#include "Window.h"

#include "Accessibility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace lumivex::ui {

namespace {
struct Appearance {
    std::optional<QFont> font;
    std::optional<QColor> color;
    QIcon backIcon;
    QString backAccessibleName = QStringLiteral("Back");
};
// A plain chevron for apps that set no back artwork of their own.
QIcon defaultBackIcon() {
    QPixmap pixmap(QSize(50, 50));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1C, 0x1C, 0x1E), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(31, 10), QPointF(17, 25), QPointF(31, 40)}));
    p.end();
    return QIcon(pixmap);
}

Appearance& appearance() {
    static Appearance a;
    return a;
}
} // namespace

void NavigationBar::setTitleAppearance(const QFont& font, const QColor& color) {
    appearance().font = font;
    appearance().color = color;
}

void NavigationBar::setBackIcon(const QIcon& icon) {
    appearance().backIcon = icon;
}

void NavigationBar::setBackAccessibleName(const QString& name) {
    appearance().backAccessibleName = name;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setObjectName(QStringLiteral("NavigationBar"));
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    leftBox_ = new QWidget(this);
    rightBox_ = new QWidget(this);
    left_ = new QHBoxLayout(leftBox_);
    right_ = new QHBoxLayout(rightBox_);
    left_->setContentsMargins(0, 0, 0, 0);
    right_->setContentsMargins(0, 0, 0, 0);
    center_ = new QHBoxLayout();
    titleLabel_ = new QLabel(this);
    titleLabel_->setAlignment(Qt::AlignCenter);
    if (appearance().font) titleLabel_->setFont(*appearance().font);
    titleFont_ = titleLabel_->font();
    if (appearance().color) {
        QPalette p = titleLabel_->palette();
        p.setColor(QPalette::WindowText, *appearance().color);
        titleLabel_->setPalette(p);
    }
    center_->addWidget(titleLabel_);
    row->addWidget(leftBox_);
    row->addLayout(center_, 1);
    row->addWidget(rightBox_);
    left_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    right_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString NavigationBar::titleText() const {
    return titleLabel_->isVisible() ? titleLabel_->text() : QString();
}

void NavigationBar::clearSide(QHBoxLayout* side) {
    while (auto* item = side->takeAt(0)) {
        if (auto* w = item->widget()) {
            if (w->property("lumivexOwnedByBar").toBool()) {
                // Gone at once for the user and assistive technology; freed after the tap that
                // may have led here has returned.
                w->hide();
                w->deleteLater();
            } else {
                w->hide();
                w->setParent(nullptr);
            }
        }
        delete item;
    }
}

QWidget* NavigationBar::makeButton(const BarButtonItem& item) {
    if (item.customView) {
        item.customView->setParent(this);
        item.customView->show();
        return item.customView;
    }
    auto* button = new QToolButton(this);
    button->setProperty("lumivexOwnedByBar", true);
    button->setAutoRaise(true);
    if (!item.image.isNull()) {
        button->setIcon(item.image);
        button->setIconSize(QSize(25, 25));
    }
    if (!item.title.isEmpty()) button->setText(item.title);
    button->setToolButtonStyle(item.image.isNull()              ? Qt::ToolButtonTextOnly
                               : item.title.trimmed().isEmpty() ? Qt::ToolButtonIconOnly
                                                                : Qt::ToolButtonTextBesideIcon);
    button->setAccessibleName(!item.accessibleName.isEmpty() ? item.accessibleName : item.title);
    if (item.action) QObject::connect(button, &QToolButton::clicked, button, [action = item.action] { action(); });
    return button;
}

void NavigationBar::setContent(const Content& content, std::function<void()> backAction) {
    clearSide(left_);
    clearSide(right_);
    backButton_ = nullptr;
    if (content.left.empty() && content.backTitle) {
        BarButtonItem back;
        back.title = *content.backTitle;
        back.image = appearance().backIcon.isNull() ? defaultBackIcon() : appearance().backIcon;
        back.accessibleName = appearance().backAccessibleName;
        back.action = std::move(backAction);
        backButton_ = makeButton(back);
        backButton_->setObjectName(QStringLiteral("backButton"));
        Window::setEscapeControl(backButton_);
        left_->addWidget(backButton_);
    }
    for (const auto& item : content.left)
        left_->addWidget(makeButton(item));
    for (const auto& item : content.right)
        right_->addWidget(makeButton(item));
    // Shown now rather than on the next turn, so that the sides are measured with them.
    for (auto* side : {left_, right_})
        for (int i = 0; i < side->count(); ++i)
            if (auto* w = side->itemAt(i)->widget()) w->show();

    if (titleView_ && titleView_ != content.titleView) {
        center_->removeWidget(titleView_);
        titleView_->hide();
        titleView_->setParent(nullptr);
    }
    titleView_ = content.titleView;
    if (titleView_) {
        titleView_->setParent(this);
        center_->addWidget(titleView_, 0, Qt::AlignCenter);
        titleView_->show();
        titleLabel_->hide();
    } else {
        titleLabel_->setText(content.title);
        titleLabel_->setAccessibleName(content.title);
        titleLabel_->show();
    }
    fitTitle();
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void NavigationBar::fitTitle() {
    const int side = std::max(left_->sizeHint().width(), right_->sizeHint().width());
    leftBox_->setFixedWidth(side);
    rightBox_->setFixedWidth(side);
    const QMargins margins = layout()->contentsMargins();
    const int available = width() - margins.left() - margins.right() - 2 * side - 2 * std::max(0, layout()->spacing());
    const QString text = titleLabel_->text();
    if (titleView_ || text.isEmpty() || available <= 0) return;

    // Sizes in the unit the font was given in, from the bar's own down to about two thirds.
    const bool pixels = titleFont_.pixelSize() > 0;
    const double full = pixels ? titleFont_.pixelSize() : titleFont_.pointSizeF();
    const auto sized = [&](double size) {
        QFont f = titleFont_;
        if (pixels)
            f.setPixelSize(int(size));
        else
            f.setPointSizeF(size);
        return f;
    };
    const double smallest = std::max(11.0, std::floor(full * 0.7));
    double size = full;
    while (size > smallest && QFontMetrics(sized(size)).horizontalAdvance(text) > available)
        size -= 1;
    const QFont font = sized(size);
    titleLabel_->setFont(font);
    titleLabel_->setWordWrap(QFontMetrics(font).horizontalAdvance(text) > available);
}

} // namespace lumivex::ui
