#include "WidgetPerRowTableView.h"

#include <QVBoxLayout>

namespace lumivex::bench {

WidgetPerRowTableView::WidgetPerRowTableView(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget();
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addStretch(1);
    setWidget(content_);
}

void WidgetPerRowTableView::registerCell(const QString& identifier, CellFactory factory) {
    factories_.insert(identifier, std::move(factory));
}

ui::TableViewCell* WidgetPerRowTableView::dequeueReusableCell(const QString& identifier, ui::IndexPath) {
    auto& pool = pool_[identifier];
    if (!pool.isEmpty()) {
        auto* cell = pool.takeFirst();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.value(identifier);
    return factory ? factory(identifier) : new ui::TableViewCell(identifier);
}

void WidgetPerRowTableView::reloadData() {
    for (auto& section : sections_)
        for (auto* cell : section) {
            column_->removeWidget(cell);
            cell->hide();
            cell->disconnect(this);
            pool_[cell->reuseIdentifier()].append(cell);
        }
    sections_.clear();
    for (auto* w : decorations_) {
        column_->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    decorations_.clear();
    while (column_->count() > 0)
        delete column_->takeAt(0);

    const int sectionCount = dataSource ? dataSource->numberOfSections(this) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        QWidget* header = delegate ? delegate->viewForHeader(this, s) : nullptr;
        if (header) {
            const int h = delegate->heightForHeader(this, s);
            if (h >= 0) header->setFixedHeight(h);
            header->setParent(content_);
            header->show();
            column_->addWidget(header);
            decorations_.append(header);
        }
        QList<ui::TableViewCell*> cells;
        const int rows = dataSource->numberOfRows(this, s);
        for (int r = 0; r < rows; ++r) {
            auto* cell = dataSource->cellForRow(this, {s, r});
            if (!cell) continue;
            int h = delegate ? delegate->heightForRow(this, {s, r}) : -1;
            if (h < 0) h = rowHeight;
            cell->setFixedHeight(h);
            cell->setParent(content_);
            cell->show();
            connect(cell, &ui::TableViewCell::tapped, this, [this, s, r] { selectRow({s, r}); });
            column_->addWidget(cell);
            if (rowSpacing > 0 && r + 1 < rows) column_->addSpacing(rowSpacing);
            cells.append(cell);
        }
        sections_.append(cells);
        QWidget* footer = delegate ? delegate->viewForFooter(this, s) : nullptr;
        if (footer) {
            const int h = delegate->heightForFooter(this, s);
            if (h >= 0) footer->setFixedHeight(h);
            footer->setParent(content_);
            footer->show();
            column_->addWidget(footer);
            decorations_.append(footer);
        }
    }
    column_->addStretch(1);
}

ui::TableViewCell* WidgetPerRowTableView::cellForRow(ui::IndexPath indexPath) const {
    return sections_.value(indexPath.section).value(indexPath.row, nullptr);
}

void WidgetPerRowTableView::selectRow(ui::IndexPath indexPath) {
    if (delegate && cellForRow(indexPath)) delegate->didSelectRow(this, indexPath);
}

} // namespace lumivex::bench
