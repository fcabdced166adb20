#pragma once

#include "IndexPath.h"

#include <QAbstractItemModel>

#include <vector>

namespace lumivex::ui {

class TableView;

// The rows of a table as a Qt item model: sections at the top level, their rows below them.
// It holds what the table's data source and delegate said at the last reload (counts and
// row heights), so the view and assistive technology read one consistent snapshot between
// reloads. Rows are also numbered flat, in display order, for the view's geometry.
class TableModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    enum Role { HeightRole = Qt::UserRole + 1 };

    explicit TableModel(TableView* table);

    // Asks the table's data source and delegate again, as a model reset.
    void reload();

    int sectionCount() const { return int(sectionStart_.size()) - 1; }
    int rowsInSection(int section) const;
    int totalRows() const { return sectionStart_.back(); }
    int sectionStart(int section) const { return sectionStart_[std::size_t(section)]; }
    int rowHeight(int flatRow) const { return heights_[std::size_t(flatRow)]; }
    bool contains(IndexPath indexPath) const;
    int flatRow(IndexPath indexPath) const; // -1 when the row does not exist
    IndexPath indexPath(int flatRow) const;
    QModelIndex modelIndex(IndexPath indexPath) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display and accessible text: a row's cell text, a section's header text. Height and
    // size hint: a row's height.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    static constexpr quintptr sectionId = 0; // internal id of a section; a row's is its section + 1
    TableView* table_;
    std::vector<int> sectionStart_{0}; // flat row of each section's first row, then the total
    std::vector<int> heights_;         // by flat row
};

} // namespace lumivex::ui
