#pragma once

#include "ReportBar.h"
#include "ReportSaver.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;

namespace lumivex {

class SaveFileDialog;
class Scheduler;

// "Save report" under a finished scan, in one piece for the scan screens: the bar at the
// bottom of the screen's view and the save behind its button. The screen makes it when its
// result is shown and leaves the rest of its view to the list.
class ScanReportControls : public QObject {
    Q_OBJECT
  public:
    // `read` makes the report of the scan (on one of `scheduler`'s background workers);
    // `relayout` is called when the bar's height changes.
    ScanReportControls(QWidget* view, std::shared_ptr<SaveFileDialog> dialog, Scheduler& scheduler,
                       ReportSaver::Read read, std::function<void()> relayout);

    ReportBar* bar() const { return bar_; }
    ReportSaver* saver() const { return saver_; }
    // Puts the bar at the bottom of `area` and returns what is left above it.
    QRect placeAtBottom(const QRect& area) const;

  private:
    QPointer<ReportBar> bar_;
    QPointer<ReportSaver> saver_;
};

} // namespace lumivex
