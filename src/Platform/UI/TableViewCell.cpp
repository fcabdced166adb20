#include "TableViewCell.h"

#include "CellDelegate.h"
#include "TableView.h"

#include "Accessibility.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace lumivex::ui {

TableViewCell::TableViewCell(QString reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(std::move(reuseIdentifier)) {
    installAccessibility();
    setAttribute(Qt::WA_StyledBackground, true);
}

void TableViewCell::tap() {
    if (selectable) Q_EMIT tapped();
}

QString TableViewCell::accessibleText() const {
    if (!accessibleName().isEmpty()) return accessibleName();
    QStringList texts;
    for (const auto* label : findChildren<QLabel*>()) {
        if (!label->isVisibleTo(this)) continue;
        const QString text = !label->accessibleName().isEmpty() ? label->accessibleName() : label->text();
        if (!text.trimmed().isEmpty()) texts << text.simplified();
    }
    return texts.join(QStringLiteral(", "));
}

void TableViewCell::setCellDelegate(const CellDelegate* delegate) {
    delegate_ = delegate;
    setAttribute(Qt::WA_Hover, delegate != nullptr);
    update();
}

void TableViewCell::setValues(QVariant values) {
    if (values == values_ && values.isValid()) return;
    values_ = std::move(values);
    updateGeometry();
    update();
}

QStyleOptionViewItem TableViewCell::viewOption() const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.rect = rect();
    option.features = QStyleOptionViewItem::WrapText;
    option.showDecorationSelected = true;
    if (table_ && table_->hasFocus() && table_->currentIndexPath() == table_->indexPathForCell(this))
        option.state |= QStyle::State_HasFocus;
    else
        option.state &= ~QStyle::State_HasFocus;
    if (underMouse()) option.state |= QStyle::State_MouseOver;
    return option;
}

std::vector<DrawnText> TableViewCell::drawnTexts() const {
    if (!delegate_) return {};
    return delegate_->rowTexts(viewOption(), values_);
}

bool TableViewCell::hasHeightForWidth() const {
    return delegate_ != nullptr || QWidget::hasHeightForWidth();
}

int TableViewCell::heightForWidth(int width) const {
    if (!delegate_) return QWidget::heightForWidth(width);
    QStyleOptionViewItem option = viewOption();
    option.rect.setWidth(width);
    return delegate_->heightFor(option, values_);
}

void TableViewCell::paintEvent(QPaintEvent* event) {
    if (!delegate_) return QWidget::paintEvent(event);
    QPainter painter(this);
    delegate_->paintRow(painter, viewOption(), values_);
}

void TableViewCell::mousePressEvent(QMouseEvent* event) {
    // The row is a control: it takes the press, so the release that completes the tap is its own.
    if (event->button() == Qt::LeftButton && selectable)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selectable) return QWidget::mouseReleaseEvent(event);
    event->accept();
    if (rect().contains(event->position().toPoint())) tap();
}

} // namespace lumivex::ui
