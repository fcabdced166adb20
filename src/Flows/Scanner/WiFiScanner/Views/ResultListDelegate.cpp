#include "ResultListDelegate.h"

#include "WiFiTableViewCell.h"

#include "UI/Controls/ResultSectionHeader.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

ui::TableView* ResultListDelegate::makeTable(const QString& objectName, ui::TableViewDataSource* dataSource,
                                             ResultListDelegate* delegate) {
    auto* table = new ui::TableView();
    table->setObjectName(objectName);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Colors::mainWhite().name()));
    table->registerCell(WiFiTableViewCell::reuseIdentifier, [](const QString&) { return new WiFiTableViewCell(); });
    table->rowHeight = WiFiTableViewCell::cellHeight;
    table->dataSource = dataSource;
    table->delegate = delegate;
    return table;
}

int ResultListDelegate::heightForRow(ui::TableView*, ui::IndexPath) {
    return WiFiTableViewCell::cellHeight;
}

QWidget* ResultListDelegate::viewForHeader(ui::TableView*, int section) {
    return new ResultSectionHeader(groupOfSection(section));
}

int ResultListDelegate::heightForHeader(ui::TableView*, int) {
    return ResultSectionHeader::height();
}

} // namespace lumivex
