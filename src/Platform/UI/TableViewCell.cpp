#include "TableViewCell.h"

#include "Accessibility.h"

#include <QLabel>
#include <QMouseEvent>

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
