#include "CardList.h"

#include "Platform/Resources/ResourceBundle.h"
#include "UI/Theme/Colors.h"

#include <QPainter>

#include <QHBoxLayout>

namespace lumivex {

ui::TableView* CardList::makeTable(ui::TableViewDataSource* dataSource, ui::TableViewDelegate* delegate) {
    auto* table = new ui::TableView();
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(QStringLiteral("background: transparent;"));
    table->dataSource = dataSource;
    table->delegate = delegate;
    return table;
}

QWidget* CardList::addCard(ui::TableViewCell* cell, int cornerRadius, const QMargins& around) {
    cell->setStyleSheet(QStringLiteral("background: %1;").arg(Colors::mainWhite().name()));
    auto* outer = new QHBoxLayout(cell);
    outer->setContentsMargins(around);
    auto* card = new QWidget(cell);
    card->setObjectName(QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#card { background: %1; border: 1px solid %2; border-radius: %3px; } "
                                       "QLabel { background: transparent; }")
                            .arg(Colors::mainWhite().name(), Colors::lightGray().name())
                            .arg(cornerRadius));
    outer->addWidget(card);
    return card;
}

void CardRowDelegate::drawCardRow(QPainter& painter, const QRect& row, const QMargins& around, int cornerRadius) {
    painter.fillRect(row, Colors::mainWhite());
    drawCard(painter, row, around, cornerRadius, Colors::lightGray(), Colors::mainWhite());
}

QIcon CardRowDelegate::icon(const QString& name) const {
    if (name.isEmpty()) return {};
    auto found = icons_.find(name);
    if (found == icons_.end()) found = icons_.insert(name, ResourceBundle::icon(name));
    return *found;
}

} // namespace lumivex
