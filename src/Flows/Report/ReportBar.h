#pragma once

#include "UI/Controls/BaseButton.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace lumivex {

// The strip under a result that saves it as a report: "Save report" (and, on the camera tab,
// "Snapshot" before it) with a line above the buttons that says what became of the last save.
// The buttons sit side by side when they fit, else one above the other; the bar is as tall as
// its contents need at its width.
class ReportBar : public QWidget {
    Q_OBJECT
  public:
    explicit ReportBar(bool withSnapshot = false, QWidget* parent = nullptr);

    BaseButton* saveButton() const { return saveButton_; }
    BaseButton* snapshotButton() const { return snapshotButton_; } // null without one
    QLabel* statusLabel() const { return statusLabel_; }

    // The line above the buttons: what happened, or (problem) what went wrong and what to do.
    void showStatus(const QString& text, bool problem);
    void clearStatus();
    // While a report is being made the save button waits.
    void setBusy(bool busy);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  Q_SIGNALS:
    // The status line came or went or changed: the bar wants another height.
    void heightChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool sideBySide(int width) const;
    void arrange();

    QPointer<QLabel> statusLabel_;
    QPointer<BaseButton> snapshotButton_;
    QPointer<BaseButton> saveButton_;
};

} // namespace lumivex
