#include "TableModel.h"

#include "TableView.h"

#include <QSize>

#include <algorithm>

namespace lumivex::ui {

TableModel::TableModel(TableView* table) : QAbstractItemModel(table), table_(table) {}

void TableModel::reload() {
    beginResetModel();
    auto* source = table_->dataSource;
    auto* delegate = table_->delegate;
    const int sections = source ? std::max(0, source->numberOfSections(table_)) : 0;
    sectionStart_.resize(std::size_t(sections) + 1);
    int total = 0;
    for (int s = 0; s < sections; ++s) {
        sectionStart_[std::size_t(s)] = total;
        total += std::max(0, source->numberOfRows(table_, s));
    }
    sectionStart_[std::size_t(sections)] = total;
    heights_.resize(std::size_t(total));
    for (int s = 0; s < sections; ++s) {
        const int first = sectionStart_[std::size_t(s)];
        const int rows = sectionStart_[std::size_t(s) + 1] - first;
        for (int r = 0; r < rows; ++r) {
            const int h = delegate ? delegate->heightForRow(table_, {s, r}) : -1;
            heights_[std::size_t(first + r)] = h < 0 ? std::max(0, table_->rowHeight) : h;
        }
    }
    endResetModel();
}

int TableModel::rowsInSection(int section) const {
    if (section < 0 || section >= sectionCount()) return 0;
    return sectionStart_[std::size_t(section) + 1] - sectionStart_[std::size_t(section)];
}

bool TableModel::contains(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < rowsInSection(indexPath.section);
}

int TableModel::flatRow(IndexPath indexPath) const {
    return contains(indexPath) ? sectionStart_[std::size_t(indexPath.section)] + indexPath.row : -1;
}

IndexPath TableModel::indexPath(int flatRow) const {
    // The last section starting at or before the row; empty sections share a start.
    const auto after = std::upper_bound(sectionStart_.begin(), sectionStart_.end() - 1, flatRow);
    const int section = int(after - sectionStart_.begin()) - 1;
    return {section, flatRow - sectionStart_[std::size_t(section)]};
}

QModelIndex TableModel::modelIndex(IndexPath indexPath) const {
    return contains(indexPath) ? createIndex(indexPath.row, 0, quintptr(indexPath.section) + 1) : QModelIndex();
}

QModelIndex TableModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row < sectionCount() ? createIndex(row, 0, sectionId) : QModelIndex();
    if (parent.internalId() != sectionId || parent.column() != 0) return {};
    return modelIndex({parent.row(), row});
}

QModelIndex TableModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionId) return {};
    return createIndex(int(child.internalId() - 1), 0, sectionId);
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return sectionCount();
    if (parent.internalId() != sectionId || parent.column() != 0) return 0;
    return rowsInSection(parent.row());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return !parent.isValid() || parent.internalId() == sectionId ? 1 : 0;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0) return {};
    if (index.internalId() == sectionId) {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        const QString text = table_->headerText(index.row());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    const IndexPath path{int(index.internalId() - 1), index.row()};
    const int flat = flatRow(path);
    if (flat < 0) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const auto* cell = table_->cellForRow(path);
        return cell ? QVariant(cell->accessibleText()) : QVariant();
    }
    case Qt::SizeHintRole:
        return QSize(-1, rowHeight(flat));
    case HeightRole:
        return rowHeight(flat);
    default:
        return {};
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.internalId() == sectionId) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> TableModel::roleNames() const {
    auto names = QAbstractItemModel::roleNames();
    names.insert(HeightRole, "height");
    return names;
}

} // namespace lumivex::ui
