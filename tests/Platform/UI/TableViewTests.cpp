#include "Platform/UI/Accessibility.h"
#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableModel.h"
#include "Platform/UI/TableView.h"
#include "Support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using namespace lumivex;
using namespace lumivex::ui;

namespace {

// A row with one label, as screens build them.
class TextCell : public TableViewCell {
  public:
    explicit TextCell(const QString& id) : TableViewCell(id), label(new QLabel(this)) {}
    QLabel* label;
};

// Sections of texts; fixed header and footer heights where given; a record of what the table
// asked for and what was selected.
struct Source : TableViewDataSource, TableViewDelegate {
    QList<QStringList> sections;
    int headerHeight = -1; // -1: no header
    int footerHeight = -1;
    QList<int> unselectable; // flat positions in the first section
    QList<IndexPath> selected;
    int cellsAsked = 0;
    int headersAsked = 0;

    int numberOfSections(TableView*) override { return int(sections.size()); }
    int numberOfRows(TableView*, int section) override { return int(sections[section].size()); }
    TableViewCell* cellForRow(TableView* table, IndexPath path) override {
        ++cellsAsked;
        auto* cell = static_cast<TextCell*>(table->dequeueReusableCell("text", path));
        cell->label->setText(sections[path.section][path.row]);
        cell->selectable = !(path.section == 0 && unselectable.contains(path.row));
        return cell;
    }
    QString textForRow(TableView*, IndexPath path) override { return sections[path.section][path.row]; }
    int heightForRow(TableView*, IndexPath path) override { return path.section == 0 ? 60 : 40; }
    QWidget* viewForHeader(TableView*, int section) override {
        if (headerHeight < 0) return nullptr;
        ++headersAsked;
        return new QLabel(QStringLiteral("Section %1").arg(section));
    }
    int heightForHeader(TableView*, int) override { return headerHeight; }
    QWidget* viewForFooter(TableView*, int) override { return footerHeight < 0 ? nullptr : new QWidget; }
    int heightForFooter(TableView*, int) override { return footerHeight; }
    void didSelectRow(TableView*, IndexPath path) override { selected << path; }
};

QStringList numbered(const QString& prefix, int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return rows;
}

// Model checks fail through warnings; they are collected while the object lives.
class ModelWarnings {
  public:
    ModelWarnings() { previous_ = qInstallMessageHandler(&ModelWarnings::handle); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) lines() << message;
    }
    QtMessageHandler previous_ = nullptr;
};

class TableViewTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        table.dataSource = &source;
        table.delegate = &source;
        table.registerCell("text", [this](const QString& id) {
            ++cellsMade;
            return new TextCell(id);
        });
        table.resize(390, 600);
    }
    // The texts of the cells on screen, top to bottom, with their place in the viewport.
    QStringList onScreen() const {
        QStringList rows;
        for (auto* cell : table.visibleCells())
            rows << static_cast<TextCell*>(cell)->label->text();
        return rows;
    }
    void scrollTo(int y) { table.verticalScrollBar()->setValue(y); }

    Source source;
    TableView table;
    int cellsMade = 0;
};

} // namespace

TEST_F(TableViewTest, ModelFollowsTheDataSourceThroughReloads) {
    ModelWarnings warnings;
    ModelWarnings::lines().clear();
    QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const QList<QList<QStringList>> shapes = {
        {}, {{}}, {{"a", "b"}, {}, {"c"}}, {numbered("row", 300), numbered("other", 5)}, {{"only"}}};
    for (const auto& shape : shapes) {
        source.sections = shape;
        table.reloadData();
        auto* model = table.model();
        ASSERT_EQ(model->rowCount(), shape.size());
        for (int s = 0; s < shape.size(); ++s) {
            const QModelIndex section = model->index(s, 0);
            ASSERT_EQ(model->rowCount(section), shape[s].size());
            for (int r = 0; r < std::min<qsizetype>(shape[s].size(), 3); ++r) {
                const QModelIndex row = model->index(r, 0, section);
                EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(), shape[s][r]);
                EXPECT_EQ(row.data(TableModel::HeightRole).toInt(), s == 0 ? 60 : 40);
                EXPECT_EQ(model->indexPath(model->flatRow({s, r})), (IndexPath{s, r}));
            }
        }
    }
    EXPECT_EQ(ModelWarnings::lines(), QStringList{});
}

namespace {
// What assistive technology was told about the table's rows: the kind of change and the
// row's text.
struct Announcement {
    QAccessible::Event type;
    QString row;
    friend bool operator==(const Announcement&, const Announcement&) = default;
    friend void PrintTo(const Announcement& a, std::ostream* os) {
        *os << "{" << std::hex << int(a.type) << " " << a.row.toStdString() << "}";
    }
};
class Announcements {
  public:
    Announcements() {
        observeAnnouncements([this](QAccessibleEvent& event) {
            if (auto* cell = dynamic_cast<TextCell*>(event.object()))
                heard << Announcement{event.type(), cell->label->text()};
        });
    }
    ~Announcements() { observeAnnouncements({}); }
    QList<Announcement> heard;
};
} // namespace

TEST_F(TableViewTest, EachKindOfRowChangeKeepsModelScreenAndScreenReadersInStep) {
    // Rows that come read as created, rows that go as destroyed, changed ones as renamed.
    constexpr auto added = QAccessible::ObjectCreated;
    constexpr auto gone = QAccessible::ObjectDestroyed;
    constexpr auto changed = QAccessible::NameChanged;
    struct Case {
        const char* name;
        std::function<void(QList<QStringList>&, TableView&)> change;
        QList<Announcement> heard;
    };
    const QList<Case> cases = {
        {"insert first",
         [](auto& rows, auto& t) {
             rows[0].insert(0, "new");
             t.insertRows({{0, 0}});
         },
         {{added, "new"}}},
        {"insert in both sections, the last one at the end",
         [](auto& rows, auto& t) {
             rows[0].insert(2, "x");
             rows[1].append("y");
             t.insertRows({{1, 4}, {0, 2}});
         },
         {{added, "x"}, {added, "y"}}},
        {"delete a run",
         [](auto& rows, auto& t) {
             rows[0].remove(1, 2);
             t.deleteRows({{0, 1}, {0, 2}});
         },
         {{gone, "a 1"}, {gone, "a 2"}}},
        {"delete the last of one section and the first of the next",
         [](auto& rows, auto& t) {
             rows[1].removeFirst();
             rows[0].removeLast();
             t.deleteRows({{0, 5}, {1, 0}});
         },
         {{gone, "b 0"}, {gone, "a 5"}}},
        {"move down within a section",
         [](auto& rows, auto& t) {
             rows[0].move(0, 3);
             t.moveRow({0, 0}, {0, 3});
         },
         {{gone, "a 0"}, {added, "a 0"}}},
        {"move up into another section",
         [](auto& rows, auto& t) {
             rows[0].prepend(rows[1].takeLast());
             t.moveRow({1, 3}, {0, 0});
         },
         {{gone, "b 3"}, {added, "b 3"}}},
        {"reload one row",
         [](auto& rows, auto& t) {
             rows[0][3] = "changed";
             t.reloadRows({{0, 3}});
         },
         {{changed, "changed"}}},
        {"told less than changed: the table reloads",
         [](auto& rows, auto& t) {
             rows[0].insert(0, "told");
             rows[0].insert(0, "untold");
             t.insertRows({{0, 0}});
         },
         {{added, "untold"}}},
        {"a place that does not exist: the table reloads",
         [](auto& rows, auto& t) {
             rows[1].removeLast();
             t.deleteRows({{1, 9}});
         },
         {}},
    };
    table.resize(390, 800);
    table.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.sections = {numbered("a", 6), numbered("b", 4)};
        table.reloadData();
        QHash<QString, TableViewCell*> cellOf;
        for (auto* cell : table.visibleCells())
            cellOf.insert(static_cast<TextCell*>(cell)->label->text(), cell);
        ModelWarnings warnings;
        ModelWarnings::lines().clear();
        QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        Announcements heard;

        c.change(source.sections, table);

        EXPECT_EQ(ModelWarnings::lines().join('\n').toStdString(), "");
        EXPECT_EQ(heard.heard, c.heard);
        auto* model = table.model();
        QStringList inModel, expected;
        for (int s = 0; s < model->rowCount(); ++s)
            for (int r = 0; r < model->rowCount(model->index(s, 0)); ++r) {
                const QModelIndex row = model->index(r, 0, model->index(s, 0));
                inModel << row.data(Qt::AccessibleTextRole).toString();
                EXPECT_EQ(row.data(TableModel::HeightRole).toInt(), s == 0 ? 60 : 40) << r;
            }
        for (const auto& rows : std::as_const(source.sections))
            expected << rows;
        EXPECT_EQ(inModel, expected);
        EXPECT_EQ(onScreen(), expected) << "every row fits on screen, in order";
        int y = 0;
        for (auto* cell : table.visibleCells()) {
            EXPECT_EQ(cell->y(), y);
            y += cell->height();
            // A row that was there before keeps its cell.
            const QString text = static_cast<TextCell*>(cell)->label->text();
            if (cellOf.contains(text) && std::string(c.name).find("reloads") == std::string::npos) {
                EXPECT_EQ(cell, cellOf.value(text)) << text.toStdString();
            }
        }
    }
}

TEST_F(TableViewTest, RowsChangingAboveTheViewLeaveTheRowsOnScreenWhereTheyAre) {
    source.sections = {numbered("a", 500)};
    table.show();
    table.reloadData();
    scrollTo(60 * 100 + 25);
    auto placed = [this] {
        QStringList rows;
        for (auto* cell : table.visibleCells())
            rows << QStringLiteral("%1@%2").arg(static_cast<TextCell*>(cell)->label->text()).arg(cell->y());
        return rows;
    };
    const QStringList before = placed();
    source.sections[0].insert(10, "new 1");
    source.sections[0].insert(11, "new 2");
    table.insertRows({{0, 10}, {0, 11}});
    source.sections[0].removeAt(3);
    table.deleteRows({{0, 3}});
    source.sections[0].move(0, 499);
    table.moveRow({0, 0}, {0, 499});
    EXPECT_EQ(placed(), before);

    // At the top of the list a new first row is shown, not scrolled past.
    scrollTo(0);
    source.sections[0].prepend("newest");
    table.insertRows({{0, 0}});
    EXPECT_EQ(onScreen().first(), "newest");
}

TEST_F(TableViewTest, TheModelAnswersFromTheDataSourceWithoutMakingCells) {
    source.sections = {numbered("row", 1000)};
    table.show();
    table.reloadData();
    source.cellsAsked = 0;
    auto* model = table.model();
    const QModelIndex section = model->index(0, 0);
    for (int r : {0, 500, 999})
        EXPECT_EQ(model->index(r, 0, section).data(Qt::AccessibleTextRole).toString(), source.sections[0][r]);
    EXPECT_EQ(source.cellsAsked, 0);
}

TEST_F(TableViewTest, APagedListReadsOnAsItsEndComesNearUntilNothingIsLeft) {
    // 95 rows read 20 at a time, at once or later (as a store read on a worker would come).
    struct Paged : Source {
        TableView* table = nullptr;
        bool later = false;
        bool pending = false;
        int asked = 0;
        bool canFetchMore(TableView*, int) override { return !pending && sections[0].size() < 95; }
        void fetchMore(TableView*, int) override {
            EXPECT_FALSE(pending) << "one read at a time";
            ++asked;
            pending = true;
            if (!later) deliver();
        }
        void deliver() {
            pending = false;
            QList<IndexPath> places;
            for (qsizetype i = sections[0].size(), end = std::min<qsizetype>(i + 20, 95); i < end; ++i) {
                sections[0] << QStringLiteral("row %1").arg(i);
                places << IndexPath{0, int(i)};
            }
            table->insertRows(places);
        }
    };
    auto settle = [] { QCoreApplication::sendPostedEvents(); };
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "read later" : "read at once");
        Paged paged;
        paged.table = &table;
        paged.later = later;
        paged.sections = {numbered("row", 20)};
        table.dataSource = &paged;
        table.delegate = &paged;
        ModelWarnings warnings;
        ModelWarnings::lines().clear();
        QAbstractItemModelTester tester(table.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        table.show();
        table.reloadData();
        settle();
        // 20 rows of 60 end two screens down: one more page is read to stay ahead, no more.
        if (later) {
            scrollTo(200);
            settle();
            ASSERT_TRUE(paged.pending);
            paged.deliver();
            settle();
        }
        EXPECT_EQ(paged.sections[0].size(), 40);
        for (int i = 0; i < 10; ++i) {
            scrollTo(table.verticalScrollBar()->maximum());
            settle();
            if (paged.pending) paged.deliver();
            settle();
        }
        EXPECT_EQ(paged.sections[0], numbered("row", 95));
        EXPECT_EQ(table.numberOfRows(0), 95);
        EXPECT_EQ(paged.asked, 4);
        EXPECT_EQ(onScreen().last(), "row 94");
        EXPECT_EQ(ModelWarnings::lines().join('\n').toStdString(), "");
        table.dataSource = &source;
        table.delegate = &source;
        source.sections = {};
        table.reloadData();
    }
}

TEST_F(TableViewTest, OnlyTheRowsInViewHaveCellsWhereverTheListIsScrolled) {
    source.sections = {numbered("fav", 3), numbered("sus", 10000)};
    source.headerHeight = 24;
    source.footerHeight = 1;
    table.rowSpacing = 8;
    table.show();
    table.reloadData();
    // 24 + 3 rows of 60 with two gaps + 1 + 24 + 10000 rows of 40 with 9999 gaps + 1.
    EXPECT_EQ(table.contentHeight(), 24 + 180 + 16 + 1 + 24 + 400000 + 79992 + 1);
    EXPECT_EQ(onScreen().mid(0, 4), (QStringList{"fav 0", "fav 1", "fav 2", "sus 0"}));
    EXPECT_EQ(source.headersAsked, 2) << "both headers are in view";
    const int shown = int(onScreen().size());
    EXPECT_LE(shown, 600 / 40 + 2);

    for (int y : {5000, 123456, 300000, table.verticalScrollBar()->maximum(), 0}) {
        scrollTo(y);
        const auto cells = table.visibleCells();
        ASSERT_FALSE(cells.isEmpty()) << y;
        for (auto* cell : cells) {
            // Each cell shows its own row, where that row is.
            const IndexPath path = *table.indexPathForCell(cell);
            EXPECT_EQ(static_cast<TextCell*>(cell)->label->text(), source.sections[path.section][path.row]) << y;
            const int top = path.section == 0 ? 24 + path.row * 68 : 24 + 196 + 1 + 24 + path.row * 48;
            EXPECT_EQ(cell->y(), top - y) << y;
            EXPECT_EQ(cell->height(), path.section == 0 ? 60 : 40);
        }
    }
    EXPECT_EQ(onScreen().first(), "fav 0");
    EXPECT_LE(cellsMade, shown + 2) << "scrolling reuses cells instead of making new ones";
}

TEST_F(TableViewTest, AReloadAsksOnlyForTheRowsInViewAndKeepsUnchangedRowsInPlace) {
    source.sections = {numbered("fav", 2), numbered("sus", 5000)};
    source.headerHeight = 24;
    table.show();
    table.reloadData();
    scrollTo(100000);
    const auto before = table.visibleCells();
    ASSERT_GT(before.size(), 5);
    const IndexPath changed = *table.indexPathForCell(before[3]);
    source.sections[changed.section][changed.row] = "changed";
    source.cellsAsked = 0;
    source.headersAsked = 0;
    const int made = cellsMade;
    table.reloadData();
    EXPECT_LE(source.cellsAsked, before.size() + 1);
    EXPECT_EQ(cellsMade, made);
    EXPECT_EQ(table.visibleCells(), before) << "each row keeps its cell: nothing moves or flickers";
    EXPECT_EQ(static_cast<TextCell*>(table.cellForRow(changed))->label->text(), "changed");
    EXPECT_EQ(source.headersAsked, 0) << "no header is in view";
}

TEST_F(TableViewTest, HeadersAndFootersAreMadeWhenTheirSectionComesIntoView) {
    source.sections = {numbered("a", 100), numbered("b", 100)};
    source.headerHeight = 30;
    table.show();
    table.reloadData();
    EXPECT_EQ(source.headersAsked, 1);
    QPointer<QWidget> first = table.headerView(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(qobject_cast<QLabel*>(first.data())->text(), "Section 0");

    scrollTo(30 + 100 * 60 - 10);
    EXPECT_EQ(source.headersAsked, 2);
    QWidget* second = table.headerView(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), QRect(0, 10, table.viewport()->width(), 30));
    EXPECT_FALSE(first->isVisible());

    table.reloadData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the table deletes the views of the old data";
}

TEST_F(TableViewTest, ATapAKeyAndTheAccessibilityPressSelectTheSameRow) {
    source.sections = {numbered("fav", 4), numbered("sus", 50)};
    source.unselectable = {1};
    table.show();
    QApplication::setActiveWindow(&table);
    table.reloadData();
    auto* third = table.cellForRow({0, 2});

    QTest::mouseClick(third, Qt::LeftButton);
    QAccessible::queryAccessibleInterface(third)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // The tapped row became the table's current row; the keyboard moves on from there.
    table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&table, Qt::Key_Up);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Return);
    EXPECT_EQ(source.selected, (QList<IndexPath>{{0, 2}, {0, 2}, {0, 2}}));

    // A row that is not selectable ignores all three.
    source.selected.clear();
    auto* second = table.cellForRow({0, 1});
    auto* accessible = QAccessible::queryAccessibleInterface(second);
    EXPECT_FALSE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::keyClick(&table, Qt::Key_Up);
    QTest::keyClick(&table, Qt::Key_Space);
    EXPECT_EQ(source.selected, QList<IndexPath>{});

    // The keyboard reaches rows far below, scrolling them into view.
    QTest::keyClick(&table, Qt::Key_End);
    QTest::keyClick(&table, Qt::Key_Enter);
    EXPECT_EQ(source.selected, (QList<IndexPath>{{1, 49}}));
    EXPECT_TRUE(table.visibleCells().contains(table.cellForRow({1, 49})));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(table.cellForRow({1, 49}))->state().focused);
}

TEST_F(TableViewTest, AScreenReaderReadsTheRowsOnScreenTopToBottom) {
    source.sections = {numbered("fav", 3), numbered("sus", 400)};
    source.headerHeight = 24;
    table.show();
    table.reloadData();
    auto read = [this] {
        QStringList texts;
        auto* list = QAccessible::queryAccessibleInterface(table.viewport());
        EXPECT_EQ(list->role(), QAccessible::List);
        for (int i = 0; i < list->childCount(); ++i) {
            auto* item = list->child(i);
            EXPECT_EQ(list->indexOfChild(item), i);
            texts << item->text(QAccessible::Name);
        }
        return texts;
    };
    EXPECT_EQ(read().mid(0, 6), (QStringList{"Section 0", "fav 0", "fav 1", "fav 2", "Section 1", "sus 0"}));
    // Scrolling down and back makes cells in another order than the rows; reading follows rows.
    scrollTo(6000);
    scrollTo(3000);
    const QStringList texts = read();
    ASSERT_GT(texts.size(), 5);
    for (int i = 1; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].section(' ', 1).toInt(), texts[i - 1].section(' ', 1).toInt() + 1)
            << texts.join('|').toStdString();
    auto* row = QAccessible::queryAccessibleInterface(table.visibleCells().first());
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->parent()->object(), table.viewport());
}

TEST_F(TableViewTest, CellsTheDataSourceKeepsItselfAreNeverDeleted) {
    // A settings-style list that makes one cell per row once and hands the same cell back.
    struct Kept : TableViewDataSource {
        QList<QPointer<TableViewCell>> cells;
        int numberOfRows(TableView*, int) override { return int(cells.size()); }
        TableViewCell* cellForRow(TableView*, IndexPath path) override { return cells[path.row]; }
    } kept;
    for (int i = 0; i < 60; ++i)
        kept.cells << new TableViewCell(QStringLiteral("kept"));
    table.dataSource = &kept;
    table.delegate = nullptr;
    table.show();
    table.reloadData();
    for (int y = 0; y <= table.verticalScrollBar()->maximum(); y += 200)
        scrollTo(y);
    scrollTo(0);
    table.reloadData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& cell : kept.cells)
        ASSERT_TRUE(cell);
    EXPECT_EQ(table.cellForRow({0, 0}), kept.cells[0].data());
    EXPECT_EQ(table.cellForRow({0, 0})->y(), 0);
}

TEST(TableViewFocusTest, TheFocusFrameMarksARowWithoutCoveringIt) {
    // A screen's style sheet with an unscoped background, as screens set theirs.
    QWidget screen;
    screen.setStyleSheet(QStringLiteral("background: white;"));
    screen.resize(390, 300);
    Source source;
    source.sections = {numbered("row", 3)};
    auto* table = new TableView(&screen);
    table->dataSource = &source;
    table->delegate = &source;
    table->registerCell("text", [](const QString& id) {
        auto* cell = new TextCell(id);
        cell->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
        return cell;
    });
    table->resize(390, 300);
    screen.show();
    QApplication::setActiveWindow(&screen);
    table->reloadData();
    table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table, Qt::Key_Down);
    auto* frame = table->findChild<QFrame*>(QStringLiteral("TableFocusFrame"));
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isVisible());
    const QRect row = frame->geometry();
    const QImage shot = table->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(row.center()), QColor(200, 0, 0));
    EXPECT_NE(shot.pixelColor(row.left(), row.center().y()), QColor(200, 0, 0)); // the frame's edge
}

namespace {

// A kind of row painted by its delegate: its text wrapped on a card whose colour says the
// state the row is painted in (the keyboard's row, under the pointer), as a row kind of the
// screens does.
class NoteDelegate : public CellDelegate {
  public:
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override {
        return wrappedHeight(values.toString(), QApplication::font(), option.rect.width() - 20) + 20;
    }
    std::vector<DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override {
        const QRectF rect = QRectF(option.rect).adjusted(10, 10, -10, -10);
        return {{values.toString(), QApplication::font(), Qt::black, rect, wrapped(), rect}};
    }
    static QColor ground(QStyle::State state) {
        if (state & QStyle::State_HasFocus) return Qt::yellow;
        return (state & QStyle::State_MouseOver) ? Qt::cyan : Qt::white;
    }

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant&) const override {
        painter.fillRect(option.rect, ground(option.state));
    }
};

class NoteCell : public TableViewCell {
  public:
    explicit NoteCell(const QString& id, const NoteDelegate* delegate) : TableViewCell(id) {
        setCellDelegate(delegate);
    }
    void setText(const QString& text) {
        setValues(text);
        setAccessibleName(text);
    }
};

struct Notes : TableViewDataSource {
    QStringList rows;
    int numberOfRows(TableView*, int) override { return int(rows.size()); }
    TableViewCell* cellForRow(TableView* table, IndexPath path) override {
        auto* cell = static_cast<NoteCell*>(table->dequeueReusableCell("note", path));
        cell->setText(rows[path.row]);
        return cell;
    }
};

class PaintedRowTest : public lumivex::testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        notes.rows = {QStringLiteral("short"),
                      QStringLiteral("a note long enough to wrap onto more lines than one in a narrow list of notes"),
                      QStringLiteral("third")};
        for (int i = 0; i < 40; ++i)
            notes.rows << QStringLiteral("filler %1").arg(i);
        table.dataSource = &notes;
        table.registerCell("note", [this](const QString& id) { return new NoteCell(id, &delegate); });
        table.resize(320, 300);
        table.show();
        table.reloadData();
    }
    // The row's cell as the screen shows it.
    QImage shown(IndexPath path) {
        return table.cellForRow(path)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The same row painted by the delegate from the model alone, as a Qt item view would.
    QImage fromModel(IndexPath path, QStyle::State state = QStyle::State_Enabled) {
        const TableViewCell* cell = table.cellInView(path);
        QImage image(cell->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(), cell->size());
        option.state = state;
        QPainter painter(&image);
        delegate.paint(&painter, option, table.model()->modelIndex(path));
        return image;
    }

    NoteDelegate delegate;
    Notes notes;
    TableView table;
};

} // namespace

TEST_F(PaintedRowTest, ARowIsOneWidgetPaintedByItsDelegateFromValuesTheModelAlsoGives) {
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        const IndexPath path{0, row};
        const TableViewCell* cell = table.cellInView(path);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->findChildren<QWidget*>().isEmpty()) << "no widget tree inside a row";
        EXPECT_EQ(table.model()->modelIndex(path).data(TableModel::CellValuesRole).toString(), notes.rows[row]);
        EXPECT_EQ(shown(path), fromModel(path));
        // The texts the row paints are the ones a layout check and a screen reader get.
        ASSERT_EQ(cell->drawnTexts().size(), 1u);
        EXPECT_EQ(cell->drawnTexts()[0].text, notes.rows[row]);
        EXPECT_EQ(table.model()->modelIndex(path).data(Qt::AccessibleTextRole).toString(), notes.rows[row]);
    }
    // Out of view a row has no cell, and the model makes none to answer.
    const IndexPath last{0, int(notes.rows.size()) - 1};
    EXPECT_EQ(table.cellInView(last), nullptr);
    EXPECT_FALSE(table.model()->modelIndex(last).data(TableModel::CellValuesRole).isValid());
    EXPECT_EQ(table.cellInView(last), nullptr);
}

TEST_F(PaintedRowTest, TheSizeComesFromTheLayoutThatPaints) {
    const IndexPath wrappedRow{0, 1};
    const TableViewCell* cell = table.cellInView(wrappedRow);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 320, 10);
    const QModelIndex index = table.model()->modelIndex(wrappedRow);
    const int narrow = cell->heightForWidth(320);
    EXPECT_EQ(delegate.sizeHint(option, index).height(), narrow);
    EXPECT_GT(narrow, cell->heightForWidth(2000)) << "the long note wraps in a narrow list";
    // Laid out at that height, its text has the room it needs.
    QStyleOptionViewItem at = cell->viewOption();
    at.rect = QRect(0, 0, 320, narrow);
    const DrawnText text = delegate.rowTexts(at, index.data(TableModel::CellValuesRole))[0];
    EXPECT_GE(text.rect.height(), text.neededSize().height());
}

TEST_F(PaintedRowTest, TheKeyboardsRowAndThePointersRowArePaintedInTheirState) {
    QApplication::setActiveWindow(&table);
    table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&table, Qt::Key_Down);
    ASSERT_TRUE(table.hasFocus());
    ASSERT_TRUE(table.currentIndexPath().has_value());
    const IndexPath current = *table.currentIndexPath();
    for (int row : {0, 1, 2}) {
        const IndexPath path{0, row};
        SCOPED_TRACE(row);
        const bool focused = path == current;
        EXPECT_EQ(bool(table.cellInView(path)->viewOption().state & QStyle::State_HasFocus), focused);
        EXPECT_EQ(shown(path), fromModel(path, focused ? QStyle::State_HasFocus : QStyle::State_Enabled));
    }
    table.clearFocus();
    EXPECT_FALSE(table.cellInView(current)->viewOption().state & QStyle::State_HasFocus);
}
