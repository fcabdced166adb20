#pragma once

#include "IndexPath.h"

#include <QAbstractItemModel>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace lumivex::ui {

class TableView;

// The rows of a table as a Qt item model: sections at the top level, their rows below them.
// It holds what the table's data source and delegate said (counts and row heights) at the
// last reload and the row-level changes told since, so the view and assistive technology
// read one consistent snapshot. A row's text comes from the data source, or from the row's
// cell while it is in view: the model never makes a cell to answer. Rows are also numbered
// flat, in display order, for the view's geometry.
class TableModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    // CellValuesRole: the values a row's cell paints (see CellDelegate), while it is in view.
    enum Role { HeightRole = Qt::UserRole + 1, CellValuesRole };

    explicit TableModel(TableView* table);

    // Asks the table's data source and delegate again, as a model reset.
    void reload();
    // Row-level changes, told once the data source has changed its rows (the table checks
    // the places). Each asks the delegate for the heights of the rows it brings and reports
    // itself as the matching item-model change.
    void rowsWereInserted(int section, int first, int count); // the new rows' places
    void rowsWereRemoved(int section, int first, int count);  // the gone rows' old places
    void rowWasMoved(IndexPath from, IndexPath to);           // `to`: its place after the move
    void rowsWereChanged(int section, int first, int last);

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
    // A section's rows come in pages where the data source reads them so. The read starts
    // from the event loop, never inside the caller.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    int heightFor(IndexPath indexPath) const;
    // While a change is reported and the counts here are still the old ones, the data source
    // already holds the new rows: a row's place there, or nothing for a row that is gone.
    std::optional<IndexPath> sourcePlace(IndexPath indexPath) const;
    void shiftSectionsAfter(int section, int by);

    static constexpr quintptr sectionId = 0; // internal id of a section; a row's is its section + 1
    TableView* table_;
    std::vector<int> sectionStart_{0};                           // flat row of each section's first row, then the total
    std::vector<int> heights_;                                   // by flat row
    std::function<std::optional<IndexPath>(IndexPath)> pending_; // old place to new, during a change
    std::set<int> fetchQueued_;                                  // sections whose next page was asked for
    bool fetchScheduled_ = false;
};

} // namespace lumivex::ui
