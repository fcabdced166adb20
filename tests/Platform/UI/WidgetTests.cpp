#include "Platform/Core/AppPaths.h"
#include "Platform/UI/AnimationView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "Support/ClippedText.h"
#include "Support/TestSupport.h"

#include <QCoreApplication>
#include <QLabel>

using namespace lumivex;
using namespace lumivex::ui;

namespace {
// Two sections of rows, a header on the first, and a record of what was selected.
struct Rows : TableViewDataSource, TableViewDelegate {
    QList<QStringList> sections;
    QList<IndexPath> selected;
    int made = 0;

    int numberOfSections(TableView*) override { return int(sections.size()); }
    int numberOfRows(TableView*, int section) override { return int(sections[section].size()); }
    TableViewCell* cellForRow(TableView* table, IndexPath path) override {
        auto* cell = table->dequeueReusableCell("row", path);
        cell->findChild<QLabel*>()->setText(sections[path.section][path.row]);
        return cell;
    }
    int heightForRow(TableView*, IndexPath path) override { return path.section == 0 ? 60 : -1; }
    QWidget* viewForHeader(TableView*, int section) override { return section == 0 ? new QLabel("Header") : nullptr; }
    void didSelectRow(TableView*, IndexPath path) override { selected << path; }
};
} // namespace

using WidgetTest = lumivex::testing::VirtualClockTest;

TEST_F(WidgetTest, TableBuildsSectionsReusesCellsAndReportsSelection) {
    Rows rows;
    rows.sections = {{"a", "b"}, {"c"}};
    TableView table;
    table.dataSource = &rows;
    table.delegate = &rows;
    table.registerCell("row", [&rows](const QString& id) {
        ++rows.made;
        auto* cell = new TableViewCell(id);
        new QLabel(cell);
        return cell;
    });
    table.reloadData();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(0), 2);
    EXPECT_EQ(table.cellForRow({1, 0})->findChild<QLabel*>()->text(), "c");
    EXPECT_EQ(table.cellForRow({0, 1})->height(), 60);
    EXPECT_EQ(table.cellForRow({1, 0})->height(), table.rowHeight);
    ASSERT_NE(table.headerView(0), nullptr);
    EXPECT_EQ(table.headerView(1), nullptr);

    table.selectRow({0, 1});
    EXPECT_EQ(rows.selected, (QList<IndexPath>{{0, 1}}));

    rows.sections = {{"x"}, {"y", "z"}};
    table.reloadData();
    EXPECT_EQ(rows.made, 3) << "a reload reuses the cells it had";
    EXPECT_EQ(table.cellForRow({1, 1})->findChild<QLabel*>()->text(), "z");
}

TEST_F(WidgetTest, AnimationPlaysOnTheSchedulerAndLoops) {
    AnimationView view(paths::resource("animations/loading.json"));
    ASSERT_TRUE(view.hasAnimation());
    ASSERT_GT(view.totalFrames(), 2);
    view.loopMode = LottieLoopMode::loop;
    view.play();
    advance(0.2);
    EXPECT_GT(view.currentFrame(), 0);
    advance(60.0);
    EXPECT_TRUE(view.isAnimationPlaying());
    EXPECT_LT(view.currentFrame(), view.totalFrames());
    view.stop();
    const int frame = view.currentFrame();
    advance(1.0);
    EXPECT_EQ(view.currentFrame(), frame);

    AnimationView missing(paths::resource("animations/no-such-animation.json"));
    EXPECT_FALSE(missing.hasAnimation());
    missing.play();
    EXPECT_FALSE(missing.isAnimationPlaying());
}

TEST_F(WidgetTest, NavigationTitlesAreShownWholeOnTheNarrowestWindow) {
    NavigationBar::setTitleAppearance(
        [] {
            QFont f;
            f.setPixelSize(17);
            f.setWeight(QFont::DemiBold);
            return f;
        }(),
        Qt::black);
    const QStringList titles{"Verlauf", "Überwachungskameras im Badezimmer und in Umkleiden finden",
                             "Rauchmelder, Lüftungsgitter und Steckdosen prüfen"};
    for (const QString& title : titles) {
        NavigationBar bar;
        bar.resize(ui::Window::minimumWidth, NavigationBar::height);
        NavigationBar::Content content;
        content.title = title;
        content.backTitle = QString();
        BarButtonItem done;
        done.title = "Fertig";
        content.right.push_back(done);
        // Content arrives while the bar is on screen, as when a screen is pushed.
        bar.show();
        bar.setContent(content, {});
        QCoreApplication::processEvents();
        EXPECT_EQ(lumivex::testing::clippedTexts(&bar), QStringList()) << title.toStdString();
        ASSERT_NE(bar.backButton(), nullptr);
        EXPECT_TRUE(bar.backButton()->isVisible());
        EXPECT_GE(bar.backButton()->width(), bar.backButton()->sizeHint().width());
        // The title stays in the middle of the bar.
        const auto* label = bar.findChild<QLabel*>();
        EXPECT_NEAR(label->geometry().center().x(), bar.width() / 2, 2) << title.toStdString();
    }
}
