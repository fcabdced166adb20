#pragma once

#include "BarButtonItem.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace lumivex::ui {

// The bar at the top of a navigation stack: back button or left items, the title (text or
// a view of the screen's own) and right items.
class NavigationBar : public QWidget {
    Q_OBJECT
  public:
    explicit NavigationBar(QWidget* parent = nullptr);
    static constexpr int height = 44;

    struct Content {
        QString title;
        QPointer<QWidget> titleView;
        std::vector<BarButtonItem> left;
        std::vector<BarButtonItem> right;
        std::optional<QString> backTitle; // shown when there is a screen to go back to
    };
    void setContent(const Content& content, std::function<void()> backAction);

    QString titleText() const;
    QWidget* backButton() const { return backButton_; }

    // Appearance shared by every bar of the app.
    static void setTitleAppearance(const QFont& font, const QColor& color);
    static void setBackIcon(const QIcon& icon);
    // What a screen reader calls the back button, in the user's language; bars made later use it.
    static void setBackAccessibleName(const QString& name);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* makeButton(const BarButtonItem& item);
    void clearSide(QHBoxLayout* side);
    // Keeps the title centred between sides of equal width and shows it whole: in the bar's
    // font when it fits, else smaller, else on two lines.
    void fitTitle();

    QWidget* leftBox_ = nullptr;
    QWidget* rightBox_ = nullptr;
    QFont titleFont_;
    QHBoxLayout* left_ = nullptr;
    QHBoxLayout* right_ = nullptr;
    QHBoxLayout* center_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QPointer<QWidget> titleView_;
    QPointer<QWidget> backButton_;
};

} // namespace lumivex::ui
