#pragma once

#include "ViewController.h"

#include <QList>
#include <QPushButton>

#include <functional>

namespace lumivex::ui {

enum class AlertActionStyle { defaultStyle, cancel, destructive };

struct AlertAction {
    QString title;
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    std::function<void()> handler;
    // Only closes the alert: what Escape presses and where the focus starts, whatever the
    // style. Without one, the cancel-style action is taken for it.
    bool onlyCloses = false;
};

// A title and a message over buttons, shown modally. Tapping a button closes the alert,
// then runs that button's handler.
class AlertController : public ViewController {
    Q_OBJECT
  public:
    AlertController(QString title, QString message, QObject* parent = nullptr);

    void addAction(AlertAction action);
    const QList<AlertAction>& actions() const { return actions_; }
    QString alertTitle() const { return title_; }
    QString message() const { return message_; }
    // The buttons as shown, in the order the actions were added.
    QList<QPushButton*> buttons() const { return buttons_; }
    // Where a popover would point (large screens); recorded for callers that set it.
    QPoint popoverAnchor;
    bool popoverHasArrow = true;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    // The button Escape presses and the focus starts on: never a destructive one.
    QPushButton* safeButton() const;

  private:
    QString title_;
    QString message_;
    QList<AlertAction> actions_;
    QList<QPushButton*> buttons_;
};

} // namespace lumivex::ui
