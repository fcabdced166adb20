#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <QHash>
#include <QList>
#include <QScrollArea>

#include <functional>

class QVBoxLayout;

namespace lumivex::bench {

class WidgetPerRowTableView;

// The list as it was before it moved onto the item model, kept only as the benchmark's peer:
// a scroll area with one laid-out widget per row, every row made again at every reload.
class WidgetPerRowDataSource {
  public:
    virtual ~WidgetPerRowDataSource() = default;
    virtual int numberOfSections(WidgetPerRowTableView*) { return 1; }
    virtual int numberOfRows(WidgetPerRowTableView*, int section) = 0;
    virtual ui::TableViewCell* cellForRow(WidgetPerRowTableView*, ui::IndexPath indexPath) = 0;
};

class WidgetPerRowDelegate {
  public:
    virtual ~WidgetPerRowDelegate() = default;
    virtual int heightForRow(WidgetPerRowTableView*, ui::IndexPath) { return -1; }
    virtual QWidget* viewForHeader(WidgetPerRowTableView*, int) { return nullptr; }
    virtual int heightForHeader(WidgetPerRowTableView*, int) { return -1; }
    virtual QWidget* viewForFooter(WidgetPerRowTableView*, int) { return nullptr; }
    virtual int heightForFooter(WidgetPerRowTableView*, int) { return -1; }
    virtual void didSelectRow(WidgetPerRowTableView*, ui::IndexPath) {}
};

class WidgetPerRowTableView : public QScrollArea {
  public:
    explicit WidgetPerRowTableView(QWidget* parent = nullptr);

    WidgetPerRowDataSource* dataSource = nullptr;
    WidgetPerRowDelegate* delegate = nullptr;
    int rowHeight = 44;
    int rowSpacing = 0;

    using CellFactory = std::function<ui::TableViewCell*(const QString& identifier)>;
    void registerCell(const QString& identifier, CellFactory factory);
    ui::TableViewCell* dequeueReusableCell(const QString& identifier, ui::IndexPath indexPath);

    void reloadData();
    ui::TableViewCell* cellForRow(ui::IndexPath indexPath) const;
    void selectRow(ui::IndexPath indexPath);

  private:
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QHash<QString, CellFactory> factories_;
    QHash<QString, QList<ui::TableViewCell*>> pool_;
    QList<QList<ui::TableViewCell*>> sections_;
    QList<QWidget*> decorations_;
};

} // namespace lumivex::bench
