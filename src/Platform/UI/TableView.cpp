#include "TableView.h"

#include "Accessibility.h"
#include "TableModel.h"

#include <QAccessible>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace lumivex::ui {

namespace {
// Cells kept in the pool beyond the ones in view, per reuse identifier.
constexpr int spareCells = 8;
} // namespace

TableView::TableView(QWidget* parent) : QScrollArea(parent), model_(new TableModel(this)) {
    installAccessibility();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setObjectName(QStringLiteral("TableViewport"));
    verticalScrollBar()->setSingleStep(20);
}

TableView::~TableView() = default;

void TableView::registerCell(const QString& identifier, CellFactory factory) {
    factories_.insert(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier, IndexPath) {
    auto& pool = pool_[identifier];
    if (!pool.isEmpty()) {
        auto* cell = pool.takeFirst();
        cell->pooled_ = false;
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = factories_.value(identifier);
    auto* cell = factory ? factory(identifier) : new TableViewCell(identifier);
    if (!cell) return nullptr;
    cell->madeByTable_ = true;
    // Ours from the start, so a cell the data source drops is not lost.
    cell->setParent(viewport());
    return cell;
}

void TableView::reloadData() {
    QList<QPointer<QWidget>> oldSectionViews;
    {
        QScopedValueRollback guard(layingOut_, true);
        // The old rows' cells go back to the pool; they stay drawn until the new rows take
        // their place, so an unchanged row keeps its cell and nothing flickers.
        for (const auto& [row, cell] : live_)
            recycle(cell);
        live_.clear();
        oldSectionViews = takeSectionViews();
        model_->reload();
        rebuildGeometry();
        const int rows = model_->totalRows();
        if (current_ >= rows) current_ = rows - 1;
        updateScrollRange();
    }
    layoutItems();
    // The table owned the old header and footer views; one the delegate gave again stays.
    for (const auto& view : std::as_const(oldSectionViews))
        if (view && !isSectionView(view)) view->deleteLater();
}

namespace {
bool before(IndexPath a, IndexPath b) {
    return a.section != b.section ? a.section < b.section : a.row < b.row;
}

// Sorted (ascending, or descending for removals) without repeats.
void sortPlaces(QList<IndexPath>& places, bool descending) {
    std::sort(places.begin(), places.end(),
              [descending](IndexPath a, IndexPath b) { return descending ? before(b, a) : before(a, b); });
    places.erase(std::unique(places.begin(), places.end()), places.end());
}

// Runs of neighbouring rows of one section in sorted places: {section, first row, count}.
struct Run {
    int section;
    int first;
    int count;
};
QList<Run> runsOf(const QList<IndexPath>& sorted, bool descending) {
    QList<Run> runs;
    for (const IndexPath& p : sorted) {
        if (!runs.isEmpty() && runs.back().section == p.section) {
            Run& run = runs.back();
            if (!descending && p.row == run.first + run.count) {
                ++run.count;
                continue;
            }
            if (descending && p.row == run.first - 1) {
                --run.first;
                ++run.count;
                continue;
            }
        }
        runs.append({p.section, p.row, 1});
    }
    return runs;
}
} // namespace

void TableView::insertRows(QList<IndexPath> indexPaths) {
    sortPlaces(indexPaths, false);
    // In ascending order each new row's place is counted among the rows already there.
    QList<int> counts;
    for (int s = 0; s < model_->sectionCount(); ++s)
        counts << model_->rowsInSection(s);
    for (const IndexPath& p : std::as_const(indexPaths)) {
        if (p.section < 0 || p.section >= counts.size() || p.row < 0 || p.row > counts[p.section]) return reloadData();
        ++counts[p.section];
    }
    for (const Run& run : runsOf(indexPaths, false)) {
        const int flat = model_->sectionStart(run.section) + run.first;
        model_->rowsWereInserted(run.section, run.first, run.count);
        QList<int> arrived;
        for (int i = 0; i < run.count; ++i)
            arrived << flat + i;
        applyRowChange({[flat, n = run.count](int row) { return row < flat ? row : row + n; }, {}, arrived});
    }
    if (!countsMatchDataSource()) reloadData();
}

void TableView::deleteRows(QList<IndexPath> indexPaths) {
    // From the last up, so that each place is still counted before the change.
    sortPlaces(indexPaths, true);
    for (const IndexPath& p : std::as_const(indexPaths))
        if (!model_->contains(p)) return reloadData();
    for (const Run& run : runsOf(indexPaths, true)) {
        const int flat = model_->sectionStart(run.section) + run.first;
        model_->rowsWereRemoved(run.section, run.first, run.count);
        applyRowChange({[flat, n = run.count](int row) { return row < flat ? row : row < flat + n ? -1 : row - n; }});
    }
    if (!countsMatchDataSource()) reloadData();
}

void TableView::moveRow(IndexPath from, IndexPath to) {
    const int fromFlat = model_->flatRow(from);
    const bool sameSection = from.section == to.section;
    const bool placeExists = to.section >= 0 && to.section < model_->sectionCount() && to.row >= 0 &&
                             to.row <= model_->rowsInSection(to.section) - (sameSection ? 1 : 0);
    if (fromFlat < 0 || !placeExists) return reloadData();
    if (from == to) return;
    model_->rowWasMoved(from, to);
    const int toFlat = model_->flatRow(to);
    // Assistive technology has no word for a move: the row left one place and came to another.
    applyRowChange({[fromFlat, toFlat](int row) {
                        if (row == fromFlat) return toFlat;
                        const int without = row > fromFlat ? row - 1 : row;
                        return without >= toFlat ? without + 1 : without;
                    },
                    {},
                    {toFlat},
                    fromFlat});
    if (!countsMatchDataSource()) reloadData();
}

void TableView::reloadRows(const QList<IndexPath>& indexPaths) {
    QList<IndexPath> places = indexPaths;
    sortPlaces(places, false);
    for (const IndexPath& p : std::as_const(places))
        if (!model_->contains(p)) return reloadData();
    if (!countsMatchDataSource()) return reloadData();
    QList<int> redo;
    for (const Run& run : runsOf(places, false)) {
        model_->rowsWereChanged(run.section, run.first, run.first + run.count - 1);
        const int flat = model_->sectionStart(run.section) + run.first;
        for (int i = 0; i < run.count; ++i)
            redo << flat + i;
    }
    applyRowChange({[](int row) { return row; }, redo});
}

bool TableView::countsMatchDataSource() {
    if (!dataSource) return model_->sectionCount() == 0;
    const int sections = std::max(0, dataSource->numberOfSections(this));
    if (sections != model_->sectionCount()) return false;
    for (int s = 0; s < sections; ++s)
        if (std::max(0, dataSource->numberOfRows(this, s)) != model_->rowsInSection(s)) return false;
    return true;
}

void TableView::applyRowChange(const RowChange& change) {
    const auto& newRow = change.newRow;
    // The first row on screen that stays keeps its place on screen, unless the list is at its
    // top: there a new first row is shown rather than scrolled past.
    auto* bar = verticalScrollBar();
    int anchor = -1;
    int anchorOffset = 0;
    if (bar->value() > 0) {
        for (const auto& [row, cell] : live_) {
            if (newRow(row) < 0 || std::size_t(row) >= rowTop_.size()) continue;
            anchor = newRow(row);
            anchorOffset = rowTop_[std::size_t(row)] - bar->value();
            break;
        }
    }
    {
        QScopedValueRollback guard(layingOut_, true);
        std::map<int, TableViewCell*> moved;
        for (const auto& [row, cell] : live_) {
            const int to = newRow(row);
            if (to < 0 || row == change.left) {
                QAccessibleEvent gone(cell, QAccessible::ObjectDestroyed);
                announce(gone);
            }
            if (to < 0) {
                recycle(cell);
            } else {
                cell->row_ = to;
                moved[to] = cell;
            }
        }
        live_.swap(moved);
        for (int row : change.redo) {
            if (const auto it = live_.find(row); it != live_.end()) {
                recycle(it->second);
                live_.erase(it);
            }
        }
        if (current_ >= 0) {
            const int to = newRow(current_);
            current_ = to >= 0 ? to : std::min(current_, model_->totalRows() - 1);
        }
        rebuildGeometry(true);
        updateScrollRange();
        if (anchor >= 0) bar->setValue(rowTop_[std::size_t(anchor)] - anchorOffset);
    }
    layoutItems();
    // Rows off screen are not among the list's children that assistive technology reads.
    auto tell = [this](const QList<int>& rows, QAccessible::Event type) {
        for (int row : rows) {
            if (const auto it = live_.find(row); it != live_.end()) {
                QAccessibleEvent event(it->second, type);
                announce(event);
            }
        }
    };
    tell(change.arrived, QAccessible::ObjectCreated);
    tell(change.redo, QAccessible::NameChanged);
}

int TableView::numberOfSections() const {
    return model_->sectionCount();
}

int TableView::numberOfRows(int section) const {
    return model_->rowsInSection(section);
}

TableViewCell* TableView::cellForRow(IndexPath indexPath) const {
    const int row = model_->flatRow(indexPath);
    if (row < 0) return nullptr;
    if (const auto it = live_.find(row); it != live_.end()) return it->second;
    // Asking for a row is not a change of the table's contents: the cell is a cache entry.
    return const_cast<TableView*>(this)->makeLive(row);
}

const TableViewCell* TableView::cellInView(IndexPath indexPath) const {
    const auto it = live_.find(model_->flatRow(indexPath));
    return it != live_.end() ? it->second : nullptr;
}

QWidget* TableView::headerView(int section) const {
    if (section < 0 || section >= int(sections_.size())) return nullptr;
    return const_cast<TableView*>(this)->sectionView(section, false);
}

QString TableView::headerText(int section) const {
    const QWidget* header = headerView(section);
    if (!header) return {};
    if (!header->accessibleName().isEmpty()) return header->accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(header)) return label->text();
    QStringList texts;
    for (const auto* label : header->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty()) texts << label->text();
    return texts.join(QStringLiteral(", "));
}

void TableView::selectRow(IndexPath indexPath) {
    if (delegate && model_->contains(indexPath)) delegate->didSelectRow(this, indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    if (!cell || cell->table_ != this || cell->row_ < 0) return std::nullopt;
    return model_->indexPath(cell->row_);
}

QList<TableViewCell*> TableView::visibleCells() const {
    QList<TableViewCell*> cells;
    const QRect area = viewport()->rect();
    for (const auto& [row, cell] : live_)
        if (!cell->isHidden() && cell->geometry().intersects(area)) cells << cell;
    return cells;
}

std::optional<IndexPath> TableView::currentIndexPath() const {
    if (current_ < 0) return std::nullopt;
    return model_->indexPath(current_);
}

void TableView::scrollToRow(IndexPath indexPath) {
    const int row = model_->flatRow(indexPath);
    if (row >= 0) scrollToFlatRow(row);
}

void TableView::scrollToFlatRow(int row) {
    auto* bar = verticalScrollBar();
    const int top = rowTop_[std::size_t(row)];
    const int bottom = top + model_->rowHeight(row);
    const int height = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(std::min(top, bottom - height));
}

QList<QWidget*> TableView::itemsInView() const {
    QList<QWidget*> items;
    const QRect area = viewport()->rect();
    auto add = [&](QWidget* w) {
        if (w && !w->isHidden() && w->geometry().intersects(area)) items << w;
    };
    auto cell = live_.begin();
    for (int s = 0; s < int(sections_.size()); ++s) {
        add(sections_[std::size_t(s)].header.view);
        const int end = model_->sectionStart(s) + model_->rowsInSection(s);
        for (; cell != live_.end() && cell->first < end; ++cell)
            add(cell->second);
        add(sections_[std::size_t(s)].footer.view);
    }
    return items;
}

// Geometry ------------------------------------------------------------------------------------

void TableView::rebuildGeometry(bool keepSectionViews) {
    const int sectionCount = model_->sectionCount();
    // Row changes leave the sections, their views and their heights as they are.
    const bool keep = keepSectionViews && int(sections_.size()) == sectionCount;
    if (!keep) sections_.assign(std::size_t(sectionCount), {});
    rowTop_.resize(std::size_t(model_->totalRows()));
    auto slotHeight = [&](int s, bool footer) {
        if (!delegate) return 0;
        const int h = footer ? delegate->heightForFooter(this, s) : delegate->heightForHeader(this, s);
        if (h >= 0) return h;
        // Only the view knows its height: it is made now rather than when it comes into view.
        const QWidget* view = sectionView(s, footer);
        return view ? std::max(0, view->sizeHint().height()) : 0;
    };
    int y = 0;
    for (int s = 0; s < sectionCount; ++s) {
        auto& slots = sections_[std::size_t(s)];
        slots.header.top = y;
        if (!keep) slots.header.height = slotHeight(s, false);
        y += slots.header.height;
        const int first = model_->sectionStart(s);
        const int rows = model_->rowsInSection(s);
        for (int r = 0; r < rows; ++r) {
            rowTop_[std::size_t(first + r)] = y;
            y += model_->rowHeight(first + r);
            if (r + 1 < rows) y += std::max(0, rowSpacing);
        }
        slots.footer.top = y;
        if (!keep) slots.footer.height = slotHeight(s, true);
        y += slots.footer.height;
    }
    contentHeight_ = y;
}

void TableView::updateScrollRange() {
    auto* bar = verticalScrollBar();
    const int height = viewport()->height();
    bar->setRange(0, std::max(0, contentHeight_ - height));
    bar->setPageStep(std::max(1, height));
}

std::pair<int, int> TableView::rowsBetween(int top, int bottom) const {
    if (rowTop_.empty() || bottom <= top) return {0, -1};
    // The last row starting at or above the top edge, unless it ends above it.
    auto it = std::upper_bound(rowTop_.begin(), rowTop_.end(), top);
    int first = it == rowTop_.begin() ? 0 : int(it - rowTop_.begin()) - 1;
    if (rowTop_[std::size_t(first)] + model_->rowHeight(first) <= top) ++first;
    const int last = int(std::lower_bound(rowTop_.begin(), rowTop_.end(), bottom) - rowTop_.begin()) - 1;
    return {first, last};
}

// Placing rows -----------------------------------------------------------------------------------

void TableView::layoutItems() {
    if (layingOut_) return;
    placeRowsInView();
    fetchMoreNearEnds();
}

void TableView::placeRowsInView() {
    QScopedValueRollback guard(layingOut_, true);
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const auto [first, last] = rowsBetween(top, bottom);
    // Rows that left the view give their cells back first, so the rows that came in reuse them.
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->first < first || it->first > last) {
            recycle(it->second);
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        const auto it = live_.find(row);
        if (it != live_.end())
            place(it->second, row);
        else
            makeLive(row);
    }
    for (int s = 0; s < int(sections_.size()); ++s) {
        placeSectionView(s, false, top, bottom);
        placeSectionView(s, true, top, bottom);
    }
    finishRecycling();
    updateFocusFrame();
}

void TableView::fetchMoreNearEnds() {
    // A paged list reads on while the end of its rows is up to a screenful below the view, so
    // that scrolling seldom reaches it; a list shorter than that reads until it is full.
    const int top = verticalScrollBar()->value();
    const int ahead = top + 2 * viewport()->height();
    for (int s = 0; s < int(sections_.size()); ++s) {
        const int end = sections_[std::size_t(s)].footer.top;
        if (end < top || end > ahead) continue;
        const QModelIndex section = model_->index(s, 0);
        if (model_->canFetchMore(section)) model_->fetchMore(section);
    }
}

TableViewCell* TableView::makeLive(int row) {
    if (!dataSource) return nullptr;
    auto* cell = dataSource->cellForRow(this, model_->indexPath(row));
    if (!cell) return nullptr;
    adopt(cell, row);
    place(cell, row);
    return cell;
}

void TableView::adopt(TableViewCell* cell, int row) {
    if (cell->table_ != this) {
        cell->table_ = this;
        connect(cell, &TableViewCell::tapped, this, [this, cell] { cellTapped(cell); });
    }
    // A data source may hand back a cell it keeps for a row, wherever that cell is now.
    if (cell->pooled_) {
        pool_[cell->reuseIdentifier()].removeOne(cell);
        cell->pooled_ = false;
    }
    if (cell->row_ >= 0 && cell->row_ != row) {
        if (const auto it = live_.find(cell->row_); it != live_.end() && it->second == cell) live_.erase(it);
    }
    cell->row_ = row;
    live_[row] = cell;
    if (cell->parentWidget() != viewport()) cell->setParent(viewport());
}

void TableView::place(TableViewCell* cell, int row) {
    const int h = model_->rowHeight(row);
    if (cell->minimumHeight() != h || cell->maximumHeight() != h) cell->setFixedHeight(h);
    cell->setGeometry(0, rowTop_[std::size_t(row)] - verticalScrollBar()->value(), viewport()->width(), h);
    if (cell->isHidden()) cell->show();
}

void TableView::recycle(TableViewCell* cell) {
    cell->row_ = -1;
    recycled_ << cell;
    // Cells the data source made itself stay its own; they are only hidden.
    if (!cell->madeByTable_) return;
    cell->pooled_ = true;
    pool_[cell->reuseIdentifier()].append(cell);
}

void TableView::finishRecycling() {
    for (const auto& cell : std::as_const(recycled_))
        if (cell && cell->row_ < 0 && !cell->isHidden()) cell->hide();
    recycled_.clear();
    // A pool larger than the rows in view only holds memory.
    const int keep = int(live_.size()) + spareCells;
    for (auto& pool : pool_) {
        while (pool.size() > keep) {
            auto* cell = pool.takeLast();
            cell->pooled_ = false;
            cell->hide();
            cell->deleteLater();
        }
    }
}

QWidget* TableView::sectionView(int section, bool footer) {
    auto& slot = footer ? sections_[std::size_t(section)].footer : sections_[std::size_t(section)].header;
    if (slot.asked || !delegate) return slot.view;
    slot.asked = true;
    slot.view = footer ? delegate->viewForFooter(this, section) : delegate->viewForHeader(this, section);
    if (!slot.view) return nullptr;
    const int h = footer ? delegate->heightForFooter(this, section) : delegate->heightForHeader(this, section);
    if (h >= 0) slot.view->setFixedHeight(h);
    slot.view->setParent(viewport());
    // Placed at once: a view made outside a layout pass (measured, or asked for by code) is
    // where its section is, and the next pass hides it if that is out of view.
    slot.view->setGeometry(0, slot.top - verticalScrollBar()->value(), viewport()->width(), slot.height);
    slot.view->show();
    return slot.view;
}

void TableView::placeSectionView(int section, bool footer, int top, int bottom) {
    auto& slot = footer ? sections_[std::size_t(section)].footer : sections_[std::size_t(section)].header;
    const bool inView = slot.height > 0 && slot.top < bottom && slot.top + slot.height > top;
    if (!inView) {
        if (slot.view && !slot.view->isHidden()) slot.view->hide();
        return;
    }
    QWidget* view = sectionView(section, footer);
    if (!view) return;
    view->setGeometry(0, slot.top - top, viewport()->width(), slot.height);
    if (view->isHidden()) view->show();
}

QList<QPointer<QWidget>> TableView::takeSectionViews() {
    QList<QPointer<QWidget>> views;
    for (auto& slots : sections_) {
        for (auto* slot : {&slots.header, &slots.footer}) {
            if (!slot->view) continue;
            slot->view->hide();
            views << slot->view;
        }
    }
    sections_.clear();
    return views;
}

bool TableView::isSectionView(const QWidget* view) const {
    return std::any_of(sections_.begin(), sections_.end(),
                       [view](const SectionSlots& s) { return s.header.view == view || s.footer.view == view; });
}

void TableView::scrollContentsBy(int, int dy) {
    if (layingOut_) return;
    // The rows already on screen move with the pixels; only the rows that came in are made.
    viewport()->scroll(0, dy);
    layoutItems();
}

bool TableView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        updateScrollRange();
        layoutItems();
    }
    return QScrollArea::viewportEvent(event);
}

// Keyboard and focus ---------------------------------------------------------------------------

void TableView::cellTapped(TableViewCell* cell) {
    if (cell->row_ < 0) return;
    const int row = cell->row_;
    current_ = row;
    updateFocusFrame();
    selectRow(model_->indexPath(row));
}

void TableView::setCurrentRow(int row) {
    const int rows = model_->totalRows();
    if (rows == 0) return;
    current_ = std::clamp(row, 0, rows - 1);
    scrollToFlatRow(current_);
    layoutItems();
    if (hasFocus()) {
        if (auto* cell = cellForRow(model_->indexPath(current_))) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const int rows = model_->totalRows();
    if (rows == 0) return QScrollArea::keyPressEvent(event);
    const int rowsPerPage = [&] {
        const auto [first, last] =
            rowsBetween(verticalScrollBar()->value(), verticalScrollBar()->value() + viewport()->height());
        return std::max(1, last - first);
    }();
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrentRow(current_ < 0 ? 0 : current_ + 1);
        break;
    case Qt::Key_Up:
        setCurrentRow(current_ < 0 ? 0 : current_ - 1);
        break;
    case Qt::Key_PageDown:
        setCurrentRow(std::max(current_, 0) + rowsPerPage);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(std::max(current_, 0) - rowsPerPage);
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(rows - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ >= 0) {
            scrollToFlatRow(current_);
            if (auto* cell = cellForRow(model_->indexPath(current_))) cell->tap();
        }
        break;
    default:
        return QScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void TableView::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    // A click that focuses the table selects its own row and must not scroll it away.
    if (event->reason() == Qt::MouseFocusReason) return updateFocusFrame();
    if (current_ < 0 && model_->totalRows() > 0) {
        const int top = verticalScrollBar()->value();
        current_ = std::min(rowsBetween(top, top + viewport()->height()).first, model_->totalRows() - 1);
    }
    if (current_ >= 0) setCurrentRow(current_);
}

void TableView::focusOutEvent(QFocusEvent* event) {
    QScrollArea::focusOutEvent(event);
    updateFocusFrame();
}

void TableView::updateFocusFrame() {
    const auto it = current_ >= 0 ? live_.find(current_) : live_.end();
    if (!hasFocus() || it == live_.end()) {
        if (focusFrame_) focusFrame_->hide();
        return;
    }
    if (!focusFrame_) {
        focusFrame_ = new QFrame(viewport());
        focusFrame_->setObjectName(QStringLiteral("TableFocusFrame"));
        focusFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
        focusFrame_->setLineWidth(2);
        focusFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Its own style sheet: a screen's "background: ..." would otherwise reach it through the
        // cascade and paint it solid over the row it marks.
        focusFrame_->setStyleSheet(QStringLiteral("#TableFocusFrame { background: transparent; border: 2px solid %1; }")
                                       .arg(focusFrame_->palette().color(QPalette::Highlight).name()));
    }
    focusFrame_->setGeometry(it->second->geometry());
    focusFrame_->show();
    focusFrame_->raise();
}

} // namespace lumivex::ui
