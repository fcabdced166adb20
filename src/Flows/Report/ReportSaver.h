#pragma once

#include "Manager/Report/EvidenceReport.h"
#include "Manager/Report/ReportPaper.h"
#include "Platform/Core/Result.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace lumivex {

class ReportBar;
class SaveFileDialog;
class Scheduler;

// Saves a report from a screen, as the user expects of "Save report": reads what the scan
// stored (off the main thread), asks where it goes in the desktop's save dialog with a name
// that says what and when, writes the PDF and the JSON beside it (off the main thread), and
// says on the bar what became of it: the two file names, nothing stored yet, or why it failed
// and what to do. One save at a time; the button waits meanwhile. Nothing leaves the machine.
class ReportSaver : public QObject {
    Q_OBJECT
  public:
    // Makes the report; runs on a background worker. An empty report means nothing is stored.
    using Read = std::function<Result<EvidenceReport>()>;

    // The reads and writes run on `scheduler`'s background workers, their ends on its main queue.
    ReportSaver(std::shared_ptr<SaveFileDialog> dialog, ReportBar* bar, Scheduler& scheduler,
                QObject* parent = nullptr);

    void save(Read read);
    bool isSaving() const { return saving_; }

    // The paper of the PDF; the locale's by default.
    void setPaper(ReportPaper paper) { paper_ = paper; }

  Q_SIGNALS:
    // After each save ends: saved, cancelled or failed.
    void finished(bool saved);

  private:
    void ask(EvidenceReport report);
    void write(EvidenceReport report, const QString& pdfPath);
    void end(bool saved);

    std::shared_ptr<SaveFileDialog> dialog_;
    QPointer<ReportBar> bar_;
    Scheduler& scheduler_;
    ReportPaper paper_;
    bool saving_ = false;
};

} // namespace lumivex
