#pragma once

#include "IndexPath.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QFrame;

namespace lumivex::ui {

class TableModel;

// A vertical list of sections, each with an optional header and footer view, built from a
// data source and a delegate. The rows live in a TableModel; the view keeps the running sum
// of row heights and has cell widgets only for the rows in view, taken from a reuse pool as
// rows scroll in and given back as they scroll out. A reload therefore costs the rows in view
// (plus one height per row), not a widget per row.
//
// Rows change one by one as well: the data source changes its rows, then tells the table
// with insertRows, deleteRows, moveRow or reloadRows. The other rows keep their cells, the
// rows the user is looking at stay where they are on screen, and screen readers hear of the
// change.
//
// Rows are controls: a tap, Enter or Space on the current row (arrow keys move it while the
// table has focus) and the accessibility press action of a row select it alike.
// Main thread only.
class TableView : public QScrollArea {
    Q_OBJECT
  public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableViewDataSource* dataSource = nullptr;
    TableViewDelegate* delegate = nullptr;
    int rowHeight = 44;
    int rowSpacing = 0; // between the rows of a section

    using CellFactory = std::function<TableViewCell*(const QString& identifier)>;
    void registerCell(const QString& identifier, CellFactory factory);
    // A cell from the reuse pool, or a new one from the registered factory.
    TableViewCell* dequeueReusableCell(const QString& identifier, IndexPath indexPath);

    // Asks the data source and delegate again and shows the rows now in view.
    void reloadData();
    // Row-level changes, each told after the data source made it. New rows are named by
    // their places after the change, gone rows by their places before it; any order. A
    // moved row keeps its cell; `to` is its place after the move (in any section). Reloaded
    // rows are configured again (and measured again) where they are. A change the data
    // source's counts do not match is taken as a whole reload.
    void insertRows(QList<IndexPath> indexPaths);
    void deleteRows(QList<IndexPath> indexPaths);
    void moveRow(IndexPath from, IndexPath to);
    void reloadRows(const QList<IndexPath>& indexPaths);
    int numberOfSections() const;
    int numberOfRows(int section) const;
    // The cell of a row (null for a row that does not exist). A row out of view gets one from
    // the data source now; it goes back to the pool when the table next lays out its rows.
    TableViewCell* cellForRow(IndexPath indexPath) const;
    // The cell of a row while it is in view, else null; never makes one.
    const TableViewCell* cellInView(IndexPath indexPath) const;
    // The header view of a section, made now if its section has not been in view yet.
    QWidget* headerView(int section) const;
    void selectRow(IndexPath indexPath); // as a tap would

    TableModel* model() const { return model_; }
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The cells on screen, top to bottom.
    QList<TableViewCell*> visibleCells() const;
    // Scrolls as little as needed to show the whole row.
    void scrollToRow(IndexPath indexPath);
    // The row the keyboard acts on while the table has focus.
    std::optional<IndexPath> currentIndexPath() const;
    int contentHeight() const { return contentHeight_; }

    // For the accessibility of the view: the header, cell and footer widgets on screen, top
    // to bottom, and a section's header text.
    QList<QWidget*> itemsInView() const;
    QString headerText(int section) const;

  protected:
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct SectionSlot {
        int top = 0;
        int height = 0;
        bool asked = false; // the delegate was asked for the view in this generation
        QPointer<QWidget> view;
    };
    struct SectionSlots {
        SectionSlot header;
        SectionSlot footer;
    };

    void rebuildGeometry(bool keepSectionViews = false);
    // After the model took a row-level change: cells follow their rows (`newRow` of an old
    // flat row, -1 when it is gone), the first row on screen keeps its place, and the rows
    // in `redo` (new numbering) are configured again. Screen readers hear of the rows on
    // screen that went (and of `left`, a row that moved away), that came (`arrived`, new
    // numbering) and that changed (`redo`).
    struct RowChange {
        std::function<int(int)> newRow;
        QList<int> redo;
        QList<int> arrived;
        int left = -1;
    };
    void applyRowChange(const RowChange& change);
    bool countsMatchDataSource();
    void updateScrollRange();
    void layoutItems();
    void placeRowsInView();
    void fetchMoreNearEnds();
    std::pair<int, int> rowsBetween(int top, int bottom) const; // first and last flat row
    TableViewCell* makeLive(int row);
    void adopt(TableViewCell* cell, int row);
    void place(TableViewCell* cell, int row);
    void recycle(TableViewCell* cell);
    void finishRecycling();
    QWidget* sectionView(int section, bool footer);
    void placeSectionView(int section, bool footer, int top, int bottom);
    QList<QPointer<QWidget>> takeSectionViews();
    bool isSectionView(const QWidget* view) const;
    void cellTapped(TableViewCell* cell);
    void setCurrentRow(int row);
    void updateFocusFrame();
    void scrollToFlatRow(int row);

    TableModel* model_;
    QHash<QString, CellFactory> factories_;
    QHash<QString, QList<TableViewCell*>> pool_;
    QList<QPointer<TableViewCell>> recycled_; // left the view in this pass; hidden at its end
    std::map<int, TableViewCell*> live_;      // by flat row
    std::vector<int> rowTop_;                 // by flat row, in content coordinates
    std::vector<SectionSlots> sections_;
    int contentHeight_ = 0;
    int current_ = -1; // flat row
    bool layingOut_ = false;
    QFrame* focusFrame_ = nullptr;
};

} // namespace lumivex::ui
