#include "SaveFileDialog.h"

#include "Platform/Core/Scheduler.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <utility>

namespace lumivex {

QString SaveFileDialog::documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void DesktopSaveFileDialog::askWhereToSave(const Request& request, QWidget* parent, Completion completion) {
    auto* dialog = new QFileDialog(parent, request.title, QDir(request.folder).filePath(request.suggestedName),
                                   request.filters.join(QStringLiteral(";;")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    // Called once, whichever way the dialog ends.
    auto done = std::make_shared<Completion>(std::move(completion));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done](const QString& path) {
        if (auto call = std::exchange(*done, nullptr)) call(path);
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [done](int) {
        if (auto call = std::exchange(*done, nullptr)) call(std::nullopt);
    });
    dialog->open();
}

void RecordingSaveFileDialog::askWhereToSave(const Request& request, QWidget*, Completion completion) {
    requests << request;
    Scheduler::main().post([completion = std::move(completion), answer = answer] { completion(answer); });
}

} // namespace lumivex
