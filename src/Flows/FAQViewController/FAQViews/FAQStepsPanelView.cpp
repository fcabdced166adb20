#include "FAQStepsPanelView.h"

#include "CameraDetectionCell.h"
#include "HowToUseViewCell.h"

#include <QHBoxLayout>

namespace lumivex {

FAQStepsPanelView::FAQStepsPanelView(const QString& heading, QWidget* parent) : FAQPanelView(heading, 12, 48, parent) {
    tableView_ = new ui::TableView(contentView());
    tableView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView_->setStyleSheet(QStringLiteral("background: white;"));
    tableView_->dataSource = this;
    tableView_->delegate = this;
    tableView_->registerCell(HowToUseViewCell::reuseIdentifier, [](const QString&) { return new HowToUseViewCell(); });
    tableView_->registerCell(CameraDetectionCell::reuseIdentifier,
                             [](const QString&) { return new CameraDetectionCell(); });
    auto* row = new QHBoxLayout();
    row->setContentsMargins(16, 12, 16, 0);
    row->addWidget(tableView_);
    bodyLayout()->addLayout(row, 1);
}

void FAQStepsPanelView::reloadList() {
    tableView_->reloadData();
}

void FAQStepsPanelView::resizeEvent(QResizeEvent* event) {
    FAQPanelView::resizeEvent(event);
    // Row heights follow the width.
    if (isVisible()) tableView_->reloadData();
}

} // namespace lumivex
