#pragma once

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lumivex::ui {

struct IndexPath {
    int section = 0;
    int row = 0; // also the item of a collection view
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
};

// One row. Screens subclass it and fill contentView().
class TableViewCell : public QWidget {
    Q_OBJECT
  public:
    explicit TableViewCell(QString reuseIdentifier, QWidget* parent = nullptr);
    QString reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() { return this; }
    virtual void prepareForReuse() {}
    bool selectable = true;

  Q_SIGNALS:
    void tapped();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString reuseIdentifier_;
};

class TableView;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView*) { return 1; }
    virtual int numberOfRows(TableView*, int section) = 0;
    virtual TableViewCell* cellForRow(TableView*, IndexPath indexPath) = 0;
};

class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual int heightForRow(TableView*, IndexPath) { return -1; } // -1: the table's rowHeight
    virtual QWidget* viewForHeader(TableView*, int section) { return nullptr; }
    virtual int heightForHeader(TableView*, int section) { return -1; }
    virtual QWidget* viewForFooter(TableView*, int section) { return nullptr; }
    virtual int heightForFooter(TableView*, int section) { return -1; }
    virtual void didSelectRow(TableView*, IndexPath) {}
};

// A vertical list of sections, each with an optional header and footer view, built from a
// data source and a delegate. Cells are made by the data source and reused by identifier.
class TableView : public QScrollArea {
    Q_OBJECT
  public:
    explicit TableView(QWidget* parent = nullptr);

    TableViewDataSource* dataSource = nullptr;
    TableViewDelegate* delegate = nullptr;
    int rowHeight = 44;
    int rowSpacing = 0;

    using CellFactory = std::function<TableViewCell*(const QString& identifier)>;
    void registerCell(const QString& identifier, CellFactory factory);
    // A cell from the reuse pool, or a new one from the registered factory.
    TableViewCell* dequeueReusableCell(const QString& identifier, IndexPath indexPath);

    void reloadData();
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRows(int section) const { return sections_.value(section).size(); }
    TableViewCell* cellForRow(IndexPath indexPath) const;
    QWidget* headerView(int section) const;
    void selectRow(IndexPath indexPath); // as a tap would

  private:
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QHash<QString, CellFactory> factories_;
    QHash<QString, QList<TableViewCell*>> pool_;
    QList<QList<TableViewCell*>> sections_;
    QList<QWidget*> headers_;
    QList<QWidget*> decorations_;
};

} // namespace lumivex::ui
