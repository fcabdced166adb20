#include "ReportSaver.h"

#include "ReportBar.h"

#include "Manager/Report/ReportFiles.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Desktop/SaveFileDialog.h"
#include "UI/Localization/L10n.h"

#include <QFileInfo>

namespace lumivex {

ReportSaver::ReportSaver(std::shared_ptr<SaveFileDialog> dialog, ReportBar* bar, Scheduler& scheduler, QObject* parent)
    : QObject(parent), dialog_(std::move(dialog)), bar_(bar), scheduler_(scheduler), paper_(paperForLocale()) {}

void ReportSaver::save(Read read) {
    if (saving_ || !dialog_) return;
    saving_ = true;
    if (bar_) {
        bar_->setBusy(true);
        bar_->clearStatus();
    }
    QPointer<ReportSaver> self(this);
    Scheduler* scheduler = &scheduler_;
    scheduler_.background([self, scheduler, read = std::move(read)] {
        auto report = read();
        scheduler->post([self, report = std::move(report)]() mutable {
            if (!self) return;
            if (!report) {
                console::print(QStringLiteral("Report error: ") + report.error().description());
                if (self->bar_) self->bar_->showStatus(L10n::reportReadFailed().arg(report.error().message), true);
                self->end(false);
                return;
            }
            if (report->isEmpty()) {
                if (self->bar_) self->bar_->showStatus(L10n::reportNothing(), true);
                self->end(false);
                return;
            }
            self->ask(std::move(*report));
        });
    });
}

void ReportSaver::ask(EvidenceReport report) {
    SaveFileDialog::Request request{L10n::reportDialogTitle(),
                                    SaveFileDialog::documentsFolder(),
                                    suggestedReportName(report) + QStringLiteral(".pdf"),
                                    {L10n::reportPdfFilter()}};
    QPointer<ReportSaver> self(this);
    QWidget* window = bar_ ? bar_->window() : nullptr;
    dialog_->askWhereToSave(request, window, [self, report = std::move(report)](std::optional<QString> path) mutable {
        if (!self) return;
        if (!path || path->isEmpty()) {
            self->end(false); // the user changed their mind
            return;
        }
        self->write(std::move(report), *path);
    });
}

void ReportSaver::write(EvidenceReport report, const QString& pdfPath) {
    if (bar_) bar_->showStatus(L10n::reportSaving(), false);
    QString path = pdfPath;
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    const ReportFiles files = ReportFiles::besidePdf(path);
    QPointer<ReportSaver> self(this);
    Scheduler* scheduler = &scheduler_;
    scheduler_.background([self, scheduler, report = std::move(report), files, paper = paper_] {
        Status written = writeReportFiles(report, files, paper);
        scheduler->post([self, written = std::move(written), files] {
            if (!self) return;
            if (!written) {
                console::print(QStringLiteral("Report error: ") + written.error().description());
                if (self->bar_) self->bar_->showStatus(L10n::reportFailed().arg(written.error().message), true);
                self->end(false);
                return;
            }
            if (self->bar_)
                self->bar_->showStatus(
                    L10n::reportSaved().arg(QFileInfo(files.pdf).fileName(), QFileInfo(files.json).fileName()), false);
            self->end(true);
        });
    });
}

void ReportSaver::end(bool saved) {
    saving_ = false;
    if (bar_) bar_->setBusy(false);
    Q_EMIT finished(saved);
}

} // namespace lumivex
