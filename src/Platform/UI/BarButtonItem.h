#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumivex::ui {

// A navigation bar button: a title or an image, or a custom view; tapping it runs action.
struct BarButtonItem {
    QString title;
    QIcon image;
    QString accessibleName;
    QPointer<QWidget> customView;
    std::function<void()> action;

    static BarButtonItem withTitle(QString title, std::function<void()> action = {}) {
        BarButtonItem item;
        item.title = std::move(title);
        item.action = std::move(action);
        return item;
    }
    static BarButtonItem withView(QWidget* view) {
        BarButtonItem item;
        item.customView = view;
        return item;
    }
};

} // namespace lumivex::ui
