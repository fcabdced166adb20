#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace lumivex::ui {

// The row of tab items at the bottom of the tab bar controller. An item is a page tab for
// assistive technology: pressing it, by tap or accessibility action, asks onSelect to switch.
class TabBar : public QWidget {
    Q_OBJECT
  public:
    explicit TabBar(QWidget* parent = nullptr);
    static constexpr int height = 83;

    struct Item {
        QString title;
        QIcon image;
        QIcon selectedImage;
        bool hasItem = false;
    };
    void setItems(const QList<Item>& items);
    void setSelectedIndex(int index);
    int count() const { return int(buttons_.size()); }
    int selectedIndex() const { return selected_; }
    QToolButton* button(int index) const { return buttons_.value(index); }
    int indexOf(const QAbstractButton* button) const; // -1 when not an item of this bar

    // Appearance: selected and unselected item tints, background and the hairline on top.
    QColor tintColor;
    QColor unselectedItemTintColor;
    QColor backgroundColor = Qt::white;
    QColor shadowColor = QColor(0xEB, 0xEB, 0xEB);
    // Behind the selected item.
    QColor selectedBackgroundColor = QColor(0xEE, 0xF3, 0xFD);
    void applyAppearance();

    std::function<void(int)> onSelect;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void restyle();
    QList<QToolButton*> buttons_;
    QList<Item> items_;
    int selected_ = 0;
};

} // namespace lumivex::ui
