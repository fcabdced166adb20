#include "TableModel.h"

#include "TableView.h"

#include <QSize>

#include <utility>

#include <algorithm>

namespace lumivex::ui {

TableModel::TableModel(TableView* table) : QAbstractItemModel(table), table_(table) {}

void TableModel::reload() {
    beginResetModel();
    auto* source = table_->dataSource;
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
        for (int r = 0; r < rows; ++r)
            heights_[std::size_t(first + r)] = heightFor({s, r});
    }
    endResetModel();
}

int TableModel::heightFor(IndexPath indexPath) const {
    const int h = table_->delegate ? table_->delegate->heightForRow(table_, indexPath) : -1;
    return h < 0 ? std::max(0, table_->rowHeight) : h;
}

void TableModel::shiftSectionsAfter(int section, int by) {
    for (auto s = std::size_t(section) + 1; s < sectionStart_.size(); ++s)
        sectionStart_[s] += by;
}

std::optional<IndexPath> TableModel::sourcePlace(IndexPath indexPath) const {
    if (!pending_) return indexPath;
    return pending_(indexPath);
}

void TableModel::rowsWereInserted(int section, int first, int count) {
    if (count <= 0) return;
    const int flat = sectionStart(section) + first;
    pending_ = [=](IndexPath p) -> std::optional<IndexPath> {
        return p.section == section && p.row >= first ? IndexPath{p.section, p.row + count} : p;
    };
    beginInsertRows(index(section, 0), first, first + count - 1);
    heights_.insert(heights_.begin() + flat, std::size_t(count), 0);
    shiftSectionsAfter(section, count);
    pending_ = nullptr;
    for (int i = 0; i < count; ++i)
        heights_[std::size_t(flat + i)] = heightFor({section, first + i});
    endInsertRows();
}

void TableModel::rowsWereRemoved(int section, int first, int count) {
    if (count <= 0) return;
    const int flat = sectionStart(section) + first;
    pending_ = [=](IndexPath p) -> std::optional<IndexPath> {
        if (p.section != section || p.row < first) return p;
        if (p.row < first + count) return std::nullopt;
        return IndexPath{p.section, p.row - count};
    };
    beginRemoveRows(index(section, 0), first, first + count - 1);
    heights_.erase(heights_.begin() + flat, heights_.begin() + flat + count);
    shiftSectionsAfter(section, -count);
    pending_ = nullptr;
    endRemoveRows();
}

void TableModel::rowWasMoved(IndexPath from, IndexPath to) {
    if (from == to) return;
    // Qt names the destination by the row it goes before, counted before the move.
    const int before = from.section == to.section && to.row > from.row ? to.row + 1 : to.row;
    pending_ = [=](IndexPath p) -> std::optional<IndexPath> {
        if (p == from) return to;
        const int without = p.section == from.section && p.row > from.row ? p.row - 1 : p.row;
        return IndexPath{p.section, p.section == to.section && without >= to.row ? without + 1 : without};
    };
    if (!beginMoveRows(index(from.section, 0), from.row, from.row, index(to.section, 0), before)) {
        pending_ = nullptr;
        return;
    }
    heights_.erase(heights_.begin() + sectionStart(from.section) + from.row);
    shiftSectionsAfter(from.section, -1);
    shiftSectionsAfter(to.section, 1);
    pending_ = nullptr;
    // Measured again: a row may be sized by the section it is in.
    heights_.insert(heights_.begin() + sectionStart(to.section) + to.row, heightFor(to));
    endMoveRows();
}

void TableModel::rowsWereChanged(int section, int first, int last) {
    if (last < first) return;
    const int start = sectionStart(section);
    for (int r = first; r <= last; ++r)
        heights_[std::size_t(start + r)] = heightFor({section, r});
    const QModelIndex parent = index(section, 0);
    Q_EMIT dataChanged(index(first, 0, parent), index(last, 0, parent));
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
        const auto place = sourcePlace(path);
        QString text = table_->dataSource && place ? table_->dataSource->textForRow(table_, *place) : QString();
        if (text.isEmpty())
            if (const auto* cell = table_->cellInView(path)) text = cell->accessibleText();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::SizeHintRole:
        return QSize(-1, rowHeight(flat));
    case HeightRole:
        return rowHeight(flat);
    case CellValuesRole:
        if (const auto* cell = table_->cellInView(path)) return cell->values();
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.internalId() == sectionId) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool TableModel::canFetchMore(const QModelIndex& parent) const {
    if (!parent.isValid() || parent.internalId() != sectionId || !table_->dataSource) return false;
    return table_->dataSource->canFetchMore(table_, parent.row());
}

void TableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Asked in the middle of a layout or of another change (views and testers ask from their
    // own slots), the read would change the rows under its caller: it starts from the event
    // loop instead, once for any number of asks.
    fetchQueued_.insert(parent.row());
    if (fetchScheduled_) return;
    fetchScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fetchScheduled_ = false;
            const auto sections = std::exchange(fetchQueued_, {});
            for (int section : sections) {
                if (section >= sectionCount()) continue;
                const QModelIndex parent = index(section, 0);
                if (canFetchMore(parent)) table_->dataSource->fetchMore(table_, section);
            }
        },
        Qt::QueuedConnection);
}

QHash<int, QByteArray> TableModel::roleNames() const {
    auto names = QAbstractItemModel::roleNames();
    names.insert(HeightRole, "height");
    names.insert(CellValuesRole, "cellValues");
    return names;
}

} // namespace lumivex::ui
